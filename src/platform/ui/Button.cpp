/*
 * Turns clicks and submits into events, both passing the same check that the element is active,
 * enabled and interactable at that moment. A toggle flips through SetIsOn, which stores the state
 * and updates the check graphic before raising its event, so listeners already see the new state.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"

namespace platform {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) _onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) _onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    Show();
    _onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Show();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _check = graphic;
    Show();
}

void Toggle::Show() {
    if (Graphic* check = _check.Get()) check->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace platform
