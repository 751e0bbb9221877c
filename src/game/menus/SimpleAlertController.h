#pragma once

#include <functional>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

/// A pop-up with one button. `ShowAlert` activates it and sets the animator's "Show"; its button
/// hides it again. The show clip ends with "ShowAlerAnimationFinished", the hide clip with
/// "HideAlertAnimationFinished" (which deactivates the alert); while either runs, showing and
/// hiding are ignored. Shown, its button takes the keys and pads; hidden, the selection goes back. An end
/// event late by its clip's length plus a second is taken as come.
class SimpleAlertController : public platform::Component {
public:
    void Set(platform::Animator* animator, platform::Button* button, float clipSeconds) {
        _animator = animator;
        _button = button;
        _clipSeconds = clipSeconds;
    }

    /// The screen behind the alert: it takes no presses while the alert is up.
    void SetCovered(platform::CanvasGroup* covered) { _covered = covered; }

    void ShowAlert();
    void HideAlert();
    /// Adds `action` as a listener of the alert's button (kept while the alert lives).
    void AddButtonAction(std::function<void()> action);
    bool InTransition() const { return _inTransition; }
    /// Shown, or on its way in or out.
    bool IsShown() const;

    void ShowAlerAnimationFinished();
    void HideAlertAnimationFinished();

    void Awake() override;
    void OnDestroy() override;

private:
    void StartTransition(bool show);

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Button> _button;
    float _clipSeconds = 0.3f;
    bool _inTransition = false;
    unsigned _transitionSerial = 0;
    std::vector<platform::EventSubscription> _buttonActions;
    platform::Ref<platform::GameObject> _selectedBefore;
    platform::Ref<platform::CanvasGroup> _covered;  // the event system's selection before showing
};

}  // namespace game
