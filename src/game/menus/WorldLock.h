#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace game {

/// The lock over a world's picture. Its animator is off until `Unlock` turns it on; the unlock
/// clip ends by calling `UnlockAnimationDidFinish`, which calls the completion and removes the
/// lock. Should that call not come (a clip without its end event), the lock finishes by itself
/// `kGraceSeconds` after the clip's length, so the screen's input never stays off.
class WorldLock : public platform::Component {
public:
    static constexpr const char* kUnlockFinishedEvent = "UnlockAnimationDidFinish";
    static constexpr float kGraceSeconds = 1.0f;

    /// Set before the object wakes: the lock's animator and its unlock clip's length (seconds).
    void SetAnimator(platform::Animator* animator, float unlockSeconds);

    void Unlock(std::function<void()> completion);
    void UnlockAnimationDidFinish();
    bool Unlocking() const { return _unlocking; }

    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Animator> _animator;
    std::function<void()> _completion;
    float _unlockSeconds = 1.0f;
    float _elapsed = 0.0f;
    bool _unlocking = false;
};

}  // namespace game
