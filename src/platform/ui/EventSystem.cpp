/*
 * Turns touches, the mouse and the navigation axes into calls on handler interfaces. Each frame
 * Update hands over to the first usable input module or, if the object has none, handles touches,
 * then the mouse, then navigation itself. A finger holds a slot in _pointers from Press through
 * Move to Release, and the slot stays taken until the finger has left the input. The mouse
 * handling relies on touches going first, because it looks for the slot of id 0 to decide whether
 * hovering is suspended.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIModule.h"

namespace platform {

namespace {
// An axis has to go beyond this value to count; exactly 0.5 is still no move.
constexpr float kMoveDeadZone = 0.5f;
}

EventSystem* EventSystem::Current() {
    UIModule* ui = UIModule::Current();
    return ui ? ui->CurrentEventSystem() : nullptr;
}

bool EventSystem::TouchBeganOverInterface(const Touch& touch) {
    EventSystem* system = Current();
    if (!system || !system->IsActiveAndEnabled()) return false;
    // A slot answers for a beginning touch only if it was filled this frame. An older slot with
    // the same id belongs to an earlier touch, whose answer would be wrong here.
    if (Pointer* pointer = system->FindPointer(touch.fingerId);
        pointer && (touch.phase != TouchPhaseEnum::Began || pointer->beganFrame == Time::FrameCount()))
        return pointer->beganOverInterface;
    // Not seen by the dispatcher yet (it steps later in this frame): ask the hit list now.
    if (touch.phase != TouchPhaseEnum::Began) return false;
    return system->RaycastObject(touch.position) != nullptr;
}

// Installing the module here lets OnEnable find one to register with.
void EventSystem::Awake() {
    if (Application* app = Application::CurrentOrNull()) UIModule::Install(*app);
}

void EventSystem::OnEnable() {
    if (UIModule* ui = UIModule::Current()) ui->AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    if (UIModule* ui = UIModule::Current()) ui->RemoveEventSystem(*this);
    // Fingers down now are forgotten: what they pressed gets its up, no click follows.
    for (Pointer& pointer : _pointers) {
        if (!pointer.active) continue;
        PointerEventData data;
        data.pointerId = pointer.fingerId;
        if (GameObject* press = pointer.press.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (GameObject* hovered = pointer.hovered.Get())
            ExecuteEvents::Execute<IPointerExitHandler>(
                hovered, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        // Cleared after the handlers have run, since the slot holds the references they are found
        // through.
        pointer = Pointer{};
    }
    if (GameObject* hovered = _mouseHovered.Get()) {
        PointerEventData data;
        ExecuteEvents::Execute<IPointerExitHandler>(hovered,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    _mouseHovered.Reset();
    // A direction still held when the system is enabled again then counts as a new push and is
    // sent at once.
    _heldMove = MoveDirectionEnum::None;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Handlers of the two events below may call this method again; _selecting makes such nested
    // calls return without effect, so the selection cannot change halfway through.
    if (_selecting || object == _selected.Get()) return;
    _selecting = true;
    BaseEventData data;
    if (GameObject* old = _selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Switched between the two events: OnDeselect still sees the old object as selected, OnSelect
    // already the new one. Null clears the selection and sends no select event.
    _selected = object;
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& pointer : _pointers)
        if (pointer.active && pointer.fingerId == fingerId) return &pointer;
    return nullptr;
}

GameObject* EventSystem::RaycastObject(Vector2 position) const {
    UIModule* ui = UIModule::Current();
    Graphic* graphic = ui ? ui->RaycastTop(position) : nullptr;
    return graphic ? &graphic->GetGameObject() : nullptr;
}

// Takes a snapshot of the slot and the touch. pointerCurrentRaycast stays null here; Press and
// Release, which cast a ray anyway, fill it in.
PointerEventData EventSystem::MakeData(const Pointer& pointer, const Touch& touch) const {
    PointerEventData data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.pressPosition = pointer.pressPosition;
    data.pointerPress = pointer.press.Get();
    data.pointerDrag = pointer.drag.Get();
    data.dragging = pointer.dragging;
    return data;
}

void EventSystem::Update() {
    bool anyModule = false;
    // Looked up in place every frame (no list is made): a module may be enabled or disabled at
    // any time. Index loop, since a module's events may add components to this object.
    const auto& components = GetGameObject().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* module = dynamic_cast<BaseInputModule*>(components[i].get());
        if (!module || module->IsDestroyRequested()) continue;
        // Counted before the check for being enabled and supported, so a module that is switched
        // off still keeps the standard input from running.
        anyModule = true;
        if (module->IsActiveAndEnabled() && module->IsModuleSupported()) {
            module->Process(*this);
            return;
        }
    }
    if (!anyModule) ProcessStandardInput();
}

void EventSystem::ProcessStandardInput() {
    if (!IsActiveAndEnabled()) return;
    ProcessTouches();
    // Asked again before each step, because a handler called in the step before may have disabled
    // this system.
    if (IsActiveAndEnabled()) ProcessMouse();
    if (IsActiveAndEnabled()) ProcessNavigation();
}

void EventSystem::ProcessMouse() {
    const Pointer* pressed = FindPointer(0);  // the mouse's button, or a finger taking id 0
    PointerEventData data;
    data.pointerId = 0;
    data.position = Input::MousePosition();
    // Stays null while id 0 has a slot, which ends mouse hovering for the length of the press.
    // Hovering resumes once ProcessTouches has dropped that slot.
    GameObject* target = nullptr;
    if (Input::MousePresent() && !pressed)
        target = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(RaycastObject(data.position));
    GameObject* old = _mouseHovered.Get();
    if (pressed && old == pressed->hovered.Get()) {
        // The press took the hover over and sends its exit itself.
        _mouseHovered.Reset();
    } else if (target != old) {
        if (old)
            ExecuteEvents::Execute<IPointerExitHandler>(
                old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        // Stored before the enter event, so that if the handler disables this system, OnDisable
        // finds the new target and sends it its exit.
        _mouseHovered = target;
        if (target)
            ExecuteEvents::Execute<IPointerEnterHandler>(
                target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }

    const Vector2 scroll = Input::MouseScrollDelta();
    if (!Input::MousePresent() || (scroll.x == 0.0f && scroll.y == 0.0f)) return;
    data.scrollDelta = scroll;
    // Cast afresh because target is the object with the enter handler, not the one hit, and is
    // null during a press.
    data.pointerCurrentRaycast = RaycastObject(data.position);
    if (GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast))
        ExecuteEvents::Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessTouches() {
    // Pointers whose finger is gone (lifted last frame) are dropped.
    for (Pointer& pointer : _pointers) {
        if (!pointer.active) continue;
        bool present = false;
        for (int i = 0; i < Input::TouchCount(); ++i)
            present = present || Input::GetTouch(i).fingerId == pointer.fingerId;
        if (!present) pointer = Pointer{};
    }
    for (int i = 0; i < Input::TouchCount() && IsActiveAndEnabled(); ++i) {
        const Touch touch = Input::GetTouch(i);
        Pointer* pointer = FindPointer(touch.fingerId);
        // The id came back before its old slot was dropped. The slot is freed and the touch starts
        // over below in the first free one.
        if (pointer && touch.phase == TouchPhaseEnum::Began) pointer->active = false;  // a new touch
        if (!pointer || !pointer->active) {
            pointer = nullptr;
            if (touch.phase != TouchPhaseEnum::Began) continue;  // came down while we were off
            for (Pointer& free : _pointers)
                if (!free.active) {
                    pointer = &free;
                    break;
                }
            // With every slot taken the touch is ignored for good: its later phases find no slot
            // and are skipped above.
            if (!pointer) continue;
            *pointer = Pointer{};
            pointer->active = true;
            pointer->fingerId = touch.fingerId;
            // Set before Press, so a handler that calls TouchBeganOverInterface gets the answer
            // from this slot.
            pointer->beganFrame = Time::FrameCount();
            Press(*pointer, touch);
            continue;
        }
        if (touch.phase == TouchPhaseEnum::Ended || touch.phase == TouchPhaseEnum::Canceled) {
            if (pointer->eligibleForClick || pointer->press || pointer->drag) Release(*pointer, touch);
        } else if (touch.phase != TouchPhaseEnum::Began) {
            Move(*pointer, touch);
        }
    }
}

void EventSystem::Press(Pointer& pointer, const Touch& touch) {
    GameObject* hit = RaycastObject(touch.position);
    // Known before the first handler runs, for the same query.
    pointer.beganOverInterface = hit != nullptr;
    pointer.pressPosition = touch.position;
    // Built before the targets are found, so pointerPress is null in the enter, down and potential
    // drag events.
    PointerEventData data = MakeData(pointer, touch);
    data.pointerCurrentRaycast = hit;
    if (GameObject* enter = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(hit)) {
        pointer.hovered = enter;
        ExecuteEvents::Execute<IPointerEnterHandler>(
            enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
    // A press selects what it landed on, or clears the selection.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (press)
        ExecuteEvents::Execute<IPointerDownHandler>(press,
                                                    [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Each kind of handler is looked up by itself, as they may sit on different parents: in a
    // scrolling list the click may belong to a row and the drag to the list around it.
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Without a down handler the click target stands in as the pressed object, so it is the one
    // offered the up event.
    pointer.press = press ? press : click;
    pointer.click = click;
    pointer.eligibleForClick = click != nullptr;
    pointer.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = pointer.drag.Get()) {
        // The data was made before the drag target was known, so it is added by hand.
        data.pointerDrag = drag;
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(Pointer& pointer, const Touch& touch) {
    GameObject* drag = pointer.drag.Get();
    // Without a drag target, movement changes nothing: the click stays possible however far the
    // finger wanders, provided it lifts over the same click target.
    if (!drag) return;
    if (!pointer.dragging) {
        const float dx = touch.position.x - pointer.pressPosition.x,
                    dy = touch.position.y - pointer.pressPosition.y;
        // Compares squares to spare the root. With a threshold of 10, a move by 6 and 8 gives 100,
        // which is not below 100, so the drag begins.
        if (dx * dx + dy * dy < _dragThreshold * _dragThreshold) return;
        // Set before the data is made, so the begin event already reports dragging.
        pointer.dragging = true;
        PointerEventData data = MakeData(pointer, touch);
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the press over: the pressed object lets go and no click follows.
        if (GameObject* press = pointer.press.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Let go here, so Release does not send a second up event.
            pointer.press.Reset();
        }
        // Also cleared when the pressed object is itself the drag target; that one keeps its press
        // and gets its up event in Release.
        pointer.eligibleForClick = false;
    }
    // A finger held still sends no drag events. The frame that begins a drag can go on to send the
    // first one.
    if (touch.deltaPosition.x == 0.0f && touch.deltaPosition.y == 0.0f) return;
    // Made anew, because the press may just have been let go and pointerPress has to show that.
    PointerEventData data = MakeData(pointer, touch);
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, const Touch& touch) {
    PointerEventData data = MakeData(pointer, touch);
    GameObject* hit = RaycastObject(touch.position);
    data.pointerCurrentRaycast = hit;
    if (GameObject* press = pointer.press.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A cancelled touch still gets the up, end drag and exit events but no click. For a click the
    // handler found under the finger now must be the one found at the press, so sliding between
    // two graphics of one button still counts.
    if (pointer.eligibleForClick && touch.phase == TouchPhaseEnum::Ended)
        if (GameObject* click = pointer.click.Get();
            click && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == click)
            ExecuteEvents::Execute<IPointerClickHandler>(
                click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // A drag target whose threshold was never reached got no begin event, so it gets no end
    // either.
    if (GameObject* drag = pointer.drag.Get(); drag && pointer.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    if (GameObject* hovered = pointer.hovered.Get())
        ExecuteEvents::Execute<IPointerExitHandler>(hovered,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Kept (inactive for events) until the finger is gone, so the began-over query still answers.
    pointer.press.Reset();
    pointer.click.Reset();
    pointer.drag.Reset();
    pointer.hovered.Reset();
    pointer.eligibleForClick = false;
    pointer.dragging = false;
}

void EventSystem::ProcessNavigation() {
    const float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
    MoveDirectionEnum direction = MoveDirectionEnum::None;
    // The stronger axis decides and a tie goes to the horizontal one: 0.6 across and -0.9 up gives
    // Down, 0.8 on both gives Right.
    if (std::fabs(h) >= std::fabs(v)) {
        if (h > kMoveDeadZone) direction = MoveDirectionEnum::Right;
        if (h < -kMoveDeadZone) direction = MoveDirectionEnum::Left;
    } else {
        if (v > kMoveDeadZone) direction = MoveDirectionEnum::Up;
        if (v < -kMoveDeadZone) direction = MoveDirectionEnum::Down;
    }
    const double now = Time::RealtimeSinceStartup();
    bool sendMove = false;
    if (direction == MoveDirectionEnum::None) {
        // Back to rest, so the next push is sent without waiting for the repeat time.
        _heldMove = direction;
    } else if (direction != _heldMove) {
        _heldMove = direction;
        _movesSent = 1;
        // The first repeat waits for the longer delay, later ones for the action rate: with a
        // delay of 0.5 s and 10 actions per second, moves go out at about 0, 0.5, 0.6 and 0.7 s.
        _nextMoveTime = now + _repeatDelay;
        sendMove = true;
    } else if (now >= _nextMoveTime - 1e-6) {
        ++_movesSent;
        // The lower limit avoids a division by zero and caps the wait at 100 s. Counting from now
        // means a slow frame is not made up for by a burst of moves.
        _nextMoveTime = now + 1.0 / std::max(_actionsPerSecond, 0.01f);
        sendMove = true;
    }
    const bool submit = Input::GetButtonDown("Submit");
    const bool cancel = Input::GetButtonDown("Cancel");
    if (!sendMove && !submit && !cancel) return;
    if (!_selected && (sendMove || submit)) {
        // The first move or submit only brings the selection in.
        if (GameObject* first = _firstSelected.Get(); first && first->ActiveInHierarchy())
            SetSelectedGameObject(first);
        return;
    }
    // Read once: a submit or cancel in the same frame goes to this object even if its OnMove
    // passes the selection on.
    GameObject* selected = _selected.Get();
    // Reached by a cancel alone with nothing selected, which has no receiver.
    if (!selected) return;
    if (sendMove) {
        AxisEventData data;
        data.moveDir = direction;
        data.moveVector = {h, v};
        ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& handler) { handler.OnMove(data); });
    }
    BaseEventData data;
    if (submit)
        ExecuteEvents::Execute<ISubmitHandler>(selected,
                                               [&](ISubmitHandler& handler) { handler.OnSubmit(data); });
    if (cancel)
        ExecuteEvents::Execute<ICancelHandler>(selected,
                                               [&](ICancelHandler& handler) { handler.OnCancel(data); });
}

}  // namespace platform
