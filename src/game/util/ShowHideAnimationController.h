#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
}

namespace game {

/// Shows and hides its object through its animator's "Show" bool. Showing activates the object
/// first; hiding can deactivate it after `deactivationDelay` seconds (scaled game time, or real
/// time for elements that hide while the game is paused), once the hide animation has played.
class ShowHideAnimationController : public platform::Component {
public:
    struct Settings {
        bool deactivateSelfAfterDelay = false;
        float deactivationDelay = 1.0f;
        bool unscaledTime = false;
    };
    void SetAnimator(platform::Animator* animator) { _animator = animator; }
    void SetSettings(const Settings& settings) { _settings = settings; }

    bool Show() const { return _show; }
    /// The same value as now does nothing.
    void SetShow(bool show);

    void Awake() override;

private:
    platform::Routine DeactivateLater();

    platform::Ref<platform::Animator> _animator;
    Settings _settings;
    bool _show = false;
    int _showId = 0;
    platform::RoutineHandle _deactivation;
};

}  // namespace game
