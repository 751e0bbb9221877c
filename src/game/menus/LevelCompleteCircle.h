#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

namespace game {

/// One objective's circle on the level-complete screen: its token shown at once or dropped in,
/// its lock, and a progress label that fades from one text to the next.
class LevelCompleteCircle : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    void Set(platform::Animator* animator, platform::Text* progressText) {
        _animator = animator;
        _progressText = progressText;
    }

    void ShowQuillibarInstantly();
    void ShowQuillibarDrop();
    /// Fades the old label out and `text` in; an empty text is ignored.
    void ShowProgressText(std::string_view text);
    void ShowLock();
    void Unlock();

    void Update() override;

private:
    void Trigger(const char* name);

    platform::Animator* _animator = nullptr;
    platform::Text* _progressText = nullptr;
    std::string _pendingText;
    bool _hasPending = false;
    float _alpha = 0.0f;
    float _targetAlpha = 0.0f;
};

}  // namespace game
