#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

/// A selectable that raises `OnClick` when tapped (down and up over it) or submitted while
/// selected, if it is interactable then. Listeners are added in code or by the scene that builds
/// it; each click calls each listener once.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    Event<> _onClick;
};

/// A two-state selectable: a tap or submit flips `IsOn`, shown by its check graphic (enabled
/// while on). `OnValueChanged` is raised only on an actual change, and not by
/// `SetIsOnWithoutNotify`.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return _check.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    void Show();

    bool _isOn = false;
    Ref<Graphic> _check;
    Event<bool> _onValueChanged;
};

}  // namespace platform
