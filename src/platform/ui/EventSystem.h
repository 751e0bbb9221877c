#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/EventData.h"

namespace platform {

class GameObject;

/// The interface's input dispatcher of a scene. Each frame (its per-frame step) it turns the
/// input into interface events:
///
/// - Fingers and the mouse (finger 0): a ray against the graphics of every canvas, top first,
///   respecting canvas groups; pointer down and up, click (up over what took the down), enter
///   and exit, and, once a finger moved `PixelDragThreshold` pixels, begin drag, drag and end
///   drag on the nearest drag handler (which then takes the press: no click follows).
/// - The mouse pointer without a press: enter and exit as it moves over elements (so buttons
///   highlight under it), and the scroll wheel's steps as a scroll event to the nearest scroll
///   handler under it.
/// - Selection: a press selects the nearest selectable under it (or clears the selection);
///   select and deselect go to the objects concerned.
/// - Moves from "Horizontal" and "Vertical" (arrow keys, W A S D, a controller's stick and pad):
///   once when pressed, again after `RepeatDelay` seconds, then `InputActionsPerSecond` times a
///   second, on real time (menus work while the game is paused). With nothing selected the
///   first move or submit selects `FirstSelectedGameObject`. "Submit" and "Cancel" go to the
///   selected object.
///
/// That is the standard work, which `StandaloneInputModule` asks for; when the object carries
/// input modules (`BaseInputModule`), only the first enabled one that is supported here runs.
///
/// A disabled event system does nothing at all; the scene flow disables it during transitions.
/// The current one is the most recently enabled. Allocation-free per frame.
class EventSystem : public Component {
public:
    static constexpr int kMaxPointers = 16;

    /// The current event system of the application, or null.
    static EventSystem* Current();
    /// Whether the touch began over a graphic that takes rays on a canvas of the current event
    /// system (false when there is none or it is disabled). Game controls ask this so that a tap
    /// on a button never also plays; it holds from the frame the finger comes down to the frame
    /// it is lifted, whichever step asks first.
    static bool TouchBeganOverInterface(const Touch& touch);

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /// Selects `object` (null clears): deselect goes to the old one, select to the new one.
    void SetSelectedGameObject(GameObject* object);
    GameObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { _firstSelected = object; }

    float PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels; }
    float RepeatDelay() const { return _repeatDelay; }
    void SetRepeatDelay(float seconds) { _repeatDelay = seconds; }
    float InputActionsPerSecond() const { return _actionsPerSecond; }
    void SetInputActionsPerSecond(float rate) { _actionsPerSecond = rate; }

    /// The standard work of one frame: fingers, mouse, then navigation keys. What
    /// `StandaloneInputModule` runs; call it only from a module's `Process`.
    void ProcessStandardInput();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        bool active = false;
        int fingerId = -1;
        int beganFrame = -1;
        bool beganOverInterface = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition;
        Ref<GameObject> press, click, drag, hovered;
    };

    Pointer* FindPointer(int fingerId);
    void ProcessTouches();
    void Press(Pointer& pointer, const Touch& touch);
    void Move(Pointer& pointer, const Touch& touch);
    void Release(Pointer& pointer, const Touch& touch);
    void ProcessMouse();
    void ProcessNavigation();
    GameObject* RaycastObject(Vector2 position) const;
    PointerEventData MakeData(const Pointer& pointer, const Touch& touch) const;

    Ref<GameObject> _selected;
    Ref<GameObject> _mouseHovered;  // under the mouse pointer while no button is pressed
    Ref<GameObject> _firstSelected;
    std::array<Pointer, kMaxPointers> _pointers{};
    float _dragThreshold = 10.0f;
    float _repeatDelay = 0.5f;
    float _actionsPerSecond = 10.0f;
    MoveDirectionEnum _heldMove = MoveDirectionEnum::None;
    double _nextMoveTime = 0;
    int _movesSent = 0;
    bool _selecting = false;
};

}  // namespace platform
