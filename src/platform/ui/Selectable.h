#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Graphic;

/// Colours of a selectable's states; the target graphic is tinted by the state's colour times
/// `colorMultiplier`, fading over `fadeDuration` seconds of real time.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

/// The base of what a player can press or move to: buttons, toggles, sliders. Its state is
/// disabled (not interactable, itself or through a canvas group), pressed (a finger down on
/// it), selected (the event system's selection), highlighted (a finger over it) or normal.
/// A state change shows by a colour transition on the target graphic (the object's own graphic
/// unless set), or by an animation transition: the trigger of the state's name ("Normal",
/// "Highlighted", "Pressed", "Selected", "Disabled") on the object's animator, when the
/// animator has it.
///
/// Navigation (automatic) moves the selection to the nearest interactable selectable in the
/// direction of a move, judged by the positions of their rectangles' centres on the screen. A
/// neighbour set for a direction takes that move instead, while it is active and interactable
/// (for rows the nearest-centre rule gets wrong, such as a wide slider above a column of
/// switches).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class TransitionEnum { None, ColorTint, Animation };
    enum class NavigationEnum { None, Automatic };
    enum class SelectionStateEnum { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Interactable and under no canvas group that turns interaction off.
    bool IsInteractable() const;
    TransitionEnum Transition() const { return _transition; }
    void SetTransition(TransitionEnum transition) { _transition = transition; }
    const ColorBlock& Colors() const { return _colors; }
    /// Replaces the colours; the current state's colour shows at once.
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    NavigationEnum Navigation() const { return _navigation; }
    void SetNavigation(NavigationEnum navigation) { _navigation = navigation; }
    SelectionStateEnum CurrentSelectionState() const { return _state; }

    /// Makes it the current event system's selection.
    void Select();
    /// The selectable that a move in `direction` reaches, or null.
    Selectable* FindSelectable(MoveDirectionEnum direction) const;
    /// Where a move in `direction` goes instead of the nearest selectable; null clears it.
    void SetNeighbour(MoveDirectionEnum direction, Selectable* neighbour);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;

protected:
    /// Shows the current state now (after a change a subclass makes itself).
    void RefreshState(bool instant);
    bool IsPressed() const { return _pressed; }

private:
    SelectionStateEnum ComputeState() const;
    Color StateColor(SelectionStateEnum state) const;
    void ApplyTransition(bool instant);

    bool _interactable = true;
    TransitionEnum _transition = TransitionEnum::ColorTint;
    NavigationEnum _navigation = NavigationEnum::Automatic;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    Ref<Selectable> _neighbours[4];  // by MoveDirectionEnum: left, up, right, down
    SelectionStateEnum _state = SelectionStateEnum::Normal;
    bool _pressed = false, _hovered = false, _selected = false;
    bool _shown = false;
    Color _fadeFrom = Color::White(), _fadeTo = Color::White();
    float _fadeElapsed = 0, _fadeDuration = 0;
};

}  // namespace platform
