/*
 * Runs a one-button pop-up whose showing and hiding each last until a clip event or a timed watch
 * ends them. Both directions share one in-transition flag, and a serial number ties each watch to
 * the transition that started it. The screen behind is switched off when showing begins and comes
 * back only when hiding has finished.
 */
#include "game/menus/SimpleAlertController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {

// Ends a show or hide whose clip event did not come in time.
platform::Routine WatchTransition(SimpleAlertController& alert, const unsigned& serial, unsigned started,
                                  float seconds, bool show) {
    // Waits in real time, so a paused or slowed game clock does not hold the watch back.
    co_await platform::WaitForSecondsRealtime(seconds);
    // The serial is a reference to the alert's current one, while the started value is a copy: the
    // watch of show 1, waking during hide 2, compares 2 with 1 and ends, leaving the hide alone.
    if (serial != started || !alert.InTransition()) co_return;
    platform::Log::Error("[SimpleAlertController] the alert's clip did not report its end; going on");
    if (show)
        alert.ShowAlerAnimationFinished();
    else
        alert.HideAlertAnimationFinished();
}

}  // namespace

void SimpleAlertController::Awake() {
    if (platform::Animator* animator = _animator.Get()) {
        animator->AddEventHandler("ShowAlerAnimationFinished", [this] { ShowAlerAnimationFinished(); });
        animator->AddEventHandler("HideAlertAnimationFinished", [this] { HideAlertAnimationFinished(); });
    }
    AddButtonAction([this] { HideAlert(); });
}

// Drops the button subscriptions, among them the hide listener, which captures this alert.
void SimpleAlertController::OnDestroy() { _buttonActions.clear(); }

void SimpleAlertController::AddButtonAction(std::function<void()> action) {
    if (platform::Button* button = _button.Get())
        _buttonActions.push_back(button->OnClick().Subscribe(std::move(action)));
}

bool SimpleAlertController::IsShown() const {
    const platform::Animator* animator = _animator.Get();
    return GetGameObject().ActiveSelf() && animator && animator->GetBool("Show");
}

void SimpleAlertController::StartTransition(bool show) {
    _inTransition = true;
    ++_transitionSerial;
    // With the default clip length of 0.3 the watch waits 1.3 seconds.
    StartRoutine(WatchTransition(*this, _transitionSerial, _transitionSerial, _clipSeconds + 1.0f, show));
}

void SimpleAlertController::ShowAlert() {
    if (_inTransition) return;
    GetGameObject().SetActive(true);
    StartTransition(true);
    if (platform::CanvasGroup* covered = _covered.Get()) covered->SetInteractable(false);
    if (platform::Animator* animator = _animator.Get()) animator->SetBool("Show", true);
    platform::EventSystem* events = platform::EventSystem::Current();
    if (platform::Button* button = _button.Get(); events && button) {
        // Showing an alert that is already up can find its own button selected; keeping the older
        // entry avoids handing the selection back to the button being hidden.
        if (events->CurrentSelectedGameObject() != &button->GetGameObject())
            _selectedBefore = events->CurrentSelectedGameObject();
        events->SetSelectedGameObject(&button->GetGameObject());
    }
}

void SimpleAlertController::HideAlert() {
    if (_inTransition) return;
    StartTransition(false);
    if (platform::Animator* animator = _animator.Get()) animator->SetBool("Show", false);
    if (platform::EventSystem* events = platform::EventSystem::Current())
        events->SetSelectedGameObject(_selectedBefore.Get());
}

void SimpleAlertController::ShowAlerAnimationFinished() { _inTransition = false; }

void SimpleAlertController::HideAlertAnimationFinished() {
    _inTransition = false;
    if (platform::CanvasGroup* covered = _covered.Get()) covered->SetInteractable(true);
    GetGameObject().SetActive(false);
}

}  // namespace game
