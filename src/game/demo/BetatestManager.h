#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace game {

/// The beta test's start screen ("Betatest"): testers start over, go on with what they have, or
/// have every level unlocked or completed, then go to the main menu. The first choice counts;
/// the screen is leaving after it.
class BetatestManager : public platform::Component {
public:
    static constexpr float kTransitionDuration = 0.4f;

    /// The screen's animator; its trigger "FadeOut" fades the screen out.
    void SetAnimator(platform::Animator* animator);
    bool Leaving() const { return _leaving; }

    void StartFromTheBeginningButtonPressed();
    void ContinueButtonPressed();
    void UnlockAllButtonPressed();
    void CompleteAllButtonPressed();

private:
    /// False when a choice was made already.
    bool Leave();

    platform::Ref<platform::Animator> _animator;
    bool _leaving = false;
};

}  // namespace game
