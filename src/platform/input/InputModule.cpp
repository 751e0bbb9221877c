/*
 * Turns a queue of input events into per-frame state that the game can query. Sources call Enqueue
 * between frames; BeginFrame then ages the touches, clears the one-frame flags and passes the
 * queue through Apply, which changes the state or asks for an event to wait. The queries read that
 * state and change no input, so answers stay the same between two input steps unless
 * ResetInputAxes or SetMultiTouchEnabled is called. A reset masks keys, controller buttons, named
 * buttons and axes until the next BeginFrame, while touches and the mouse stay readable.
 */
#include "platform/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int Index(KeyCodeEnum key) { return static_cast<int>(key); }
constexpr int Index(ControllerButtonEnum button) { return static_cast<int>(button); }

bool IsFinished(TouchPhaseEnum phase) {
    return phase == TouchPhaseEnum::Ended || phase == TouchPhaseEnum::Canceled;
}

/// What a named button is made of. Kept small: the game's menus and tools need only these.
struct NamedButton {
    std::string_view name;
    std::array<KeyCodeEnum, 2> keys;
    std::array<ControllerButtonEnum, 2> buttons;
    // How many entries of buttons count. An unused slot is value-initialised to enumerator 0,
    // which the button queries accept as a real index, so the slot itself cannot mark the end.
    int buttonCount;
};

// Names may share parts: one press of Space sets off both Submit and Jump, and Escape both Cancel
// and Pause. Keys set to None are fillers that QueryButton skips.
constexpr std::array<NamedButton, 6> kNamedButtons{{
    {"Submit", {KeyCodeEnum::Return, KeyCodeEnum::Space}, {ControllerButtonEnum::South}, 1},
    {"Cancel",
     {KeyCodeEnum::Escape, KeyCodeEnum::None},
     {ControllerButtonEnum::East, ControllerButtonEnum::Back},
     2},
    {"Jump", {KeyCodeEnum::Space, KeyCodeEnum::None}, {ControllerButtonEnum::South}, 1},
    {"Fire1", {KeyCodeEnum::LeftControl, KeyCodeEnum::None}, {ControllerButtonEnum::West}, 1},
    {"Pause", {KeyCodeEnum::P, KeyCodeEnum::Escape}, {ControllerButtonEnum::Start}, 1},
    {"HiddenMenu1", {KeyCodeEnum::Tab, KeyCodeEnum::None}, {ControllerButtonEnum::North}, 1},
}};

}  // namespace

InputModule::InputModule() : _scripted(*this) {
    _queue.reserve(kQueueCapacity);
    _scriptedAxes.reserve(kMaxScriptedAxes);
}

InputModule& InputModule::Install(Application& app) {
    if (InputModule* existing = app.Module<InputModule>()) return *existing;
    return app.InstallModule<InputModule>();
}

InputModule* InputModule::Current() {
    Application* app = Application::CurrentOrNull();
    return app ? app->Module<InputModule>() : nullptr;
}

void InputModule::Enqueue(const InputEvent& event) { _queue.push_back(event); }

// Names are never removed, so an index stays valid for the life of the module and can travel in an
// event's code.
int InputModule::ScriptedAxisIndex(std::string_view name) {
    for (std::size_t i = 0; i < _scriptedAxes.size(); ++i)
        if (_scriptedAxes[i].name == name) return static_cast<int>(i);
    if (_scriptedAxes.size() >= kMaxScriptedAxes) return -1;
    _scriptedAxes.push_back({std::string(name), 0.0f});
    return static_cast<int>(_scriptedAxes.size()) - 1;
}

// --- The input step ------------------------------------------------------------------------

void InputModule::BeginFrame() {
    // A reset ends here. The held states were kept under it, so a key that is still down reads as
    // held again, without a new down flag.
    _inputReset = false;
    // Must run before the queue: an up held back because its touch was in Began can apply once the
    // phase is Stationary, and a down held back by a finished touch finds that record gone.
    AdvanceTouches();
    // These flags go before events apply, since ApplySwitch reads them to tell whether an edge
    // already happened in this frame.
    for (SwitchState& key : _keys) key.down = key.up = false;
    for (SwitchState& button : _controllerButtons) button.down = button.up = false;
    _mouseScroll = Vector2::Zero();

    // Events that must wait keep their order at the front of the queue.
    Blocked blocked;
    // kept never passes i, so the queue is compacted in place without overwriting an event still
    // to be read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        if (!Apply(_queue[i], blocked)) _queue[kept++] = _queue[i];
    }
    _queue.resize(kept);
}

// Compacts the table in place and keeps the order in which the fingers came down, so a finger's
// index in GetTouch drops when an earlier finger goes.
void InputModule::AdvanceTouches() {
    int kept = 0;
    for (int i = 0; i < _touchCount; ++i) {
        TouchRecord record = _touches[i];
        if (IsFinished(record.touch.phase)) continue;
        record.touch.phase = TouchPhaseEnum::Stationary;
        record.touch.deltaPosition = Vector2::Zero();
        _touches[kept++] = record;
    }
    _touchCount = kept;
}

// Events with a code out of range return true as well: they are dropped, because false would keep
// them in the queue for good. Stick, scripted axis and mouse events never wait, so they can take
// effect ahead of an older touch or key event that is held back.
bool InputModule::Apply(const InputEvent& event, Blocked& blocked) {
    using Kind = InputEvent::KindEnum;
    switch (event.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return ApplyTouch(event, blocked);
        case Kind::KeyDown:
        case Kind::KeyUp: {
            if (event.code <= Index(KeyCodeEnum::None) || event.code >= kKeyCodeCount) return true;
            bool& keyBlocked = blocked.keys[event.code];
            const bool applied = ApplySwitch(_keys[event.code], event.kind == Kind::KeyDown, keyBlocked);
            if (applied && event.kind == Kind::KeyDown) _lastDevice = InputDeviceEnum::Keyboard;
            return applied;
        }
        case Kind::ControllerButtonDown:
        case Kind::ControllerButtonUp: {
            if (event.code < 0 || event.code >= kControllerButtonCount) return true;
            bool& buttonBlocked = blocked.buttons[event.code];
            const bool applied = ApplySwitch(_controllerButtons[event.code],
                                             event.kind == Kind::ControllerButtonDown, buttonBlocked);
            // A press that has to wait switches the device and labels in the frame in which it
            // applies. Releases change neither, so the labels they carry do not matter.
            if (applied && event.kind == Kind::ControllerButtonDown) {
                _lastDevice = InputDeviceEnum::Controller;
                _controllerLabels = event.labels;
            }
            return applied;
        }
        case Kind::StickAxis:
            if (event.code == 0 || event.code == 1) {
                // Stored clamped but otherwise raw; the dead zone is taken off on reading, in
                // StickValue.
                _stick[event.code] = Mathf::Clamp(event.value, -1.0f, 1.0f);
                if (std::fabs(event.value) > kStickDeadZone) _lastDevice = InputDeviceEnum::Controller;
            }
            return true;
        case Kind::ScriptedAxis:
            if (event.code >= 0 && event.code < static_cast<int>(_scriptedAxes.size()))
                _scriptedAxes[event.code].value = Mathf::Clamp(event.value, -1.0f, 1.0f);
            return true;
        case Kind::MouseMove:
            _mousePresent = true;
            _mousePosition = event.position;
            return true;
        case Kind::MouseLeave:
            _mousePresent = false;
            return true;
        case Kind::MouseWheel:
            _mouseScroll = _mouseScroll + event.position;
            return true;
    }
    return true;
}

// Sets held and the matching edge flag, at most one edge per switch and frame. Down, up and down
// queued together take three frames: the first shows down, the second up, the third down again.
// Once one event waits, the later ones must too, or they would overtake it.
bool InputModule::ApplySwitch(SwitchState& state, bool pressed, bool& blocked) {
    if (blocked) return false;
    // A press after a release in the same frame (or the reverse) waits, so that both show.
    if ((pressed && state.up) || (!pressed && state.down)) {
        blocked = true;
        return false;
    }
    if (pressed == state.held) return true;  // repeats and stray releases change nothing
    state.held = pressed;
    (pressed ? state.down : state.up) = true;
    return true;
}

// A quick tap shows how events wait: down, move and up in one queue give Began at the moved
// position in this frame. The up is kept, finds the touch Stationary in the next frame and makes
// it Ended.
bool InputModule::ApplyTouch(const InputEvent& event, Blocked& blocked) {
    using Kind = InputEvent::KindEnum;
    const int fingerId = event.code;
    if (blocked.allFingers) return false;
    for (int i = 0; i < blocked.fingerCount; ++i)
        if (blocked.fingers[i] == fingerId) return false;
    auto block = [&] {
        if (blocked.fingerCount < static_cast<int>(blocked.fingers.size()))
            blocked.fingers[blocked.fingerCount++] = fingerId;
        else
            blocked.allFingers = true;
        return false;
    };

    TouchRecord* record = FindTouch(fingerId);
    switch (event.kind) {
        case Kind::TouchDown:
            if (record && IsFinished(record->touch.phase)) return block();  // lifted this frame
            if (!record) {
                // With a full table the down is dropped, and the finger's later moves and up go
                // the same way, as they find no record.
                if (_touchCount == kMaxTouches) return true;
                // Must be read before the new record joins the table, or the new finger could
                // count as the other one.
                bool anotherReported = FirstReportedTouch() != nullptr;
                TouchRecord& added = _touches[_touchCount++];
                added.touch = Touch{fingerId, event.position, Vector2::Zero(), TouchPhaseEnum::Began};
                // The mark stays until the finger lifts. With multi-touch off, finger 1 down and
                // finger 2 marked, TouchCount falls to 0 once finger 1 is gone; finger 2 does not
                // take over.
                added.secondary = !_multiTouchEnabled && anotherReported;
                _lastDevice = InputDeviceEnum::Touch;
                return true;
            }
            [[fallthrough]];  // a second down of a finger that is down is a move
        case Kind::TouchMove: {
            if (!record || IsFinished(record->touch.phase)) return true;
            Touch& touch = record->touch;
            // A new touch stays Began for its whole first frame, so a move here corrects the
            // starting point and adds no delta.
            if (touch.phase == TouchPhaseEnum::Began) {
                touch.position = event.position;
            } else if (event.position.x != touch.position.x || event.position.y != touch.position.y) {
                // Moves within a frame add up: from (10, 10) to (13, 10) and then (13, 14) gives a
                // delta of (3, 4).
                touch.deltaPosition = touch.deltaPosition + (event.position - touch.position);
                touch.position = event.position;
                touch.phase = TouchPhaseEnum::Moved;
            }
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (!record || IsFinished(record->touch.phase)) return true;
            if (record->touch.phase == TouchPhaseEnum::Began) return block();  // down this frame
            // The delta gathered earlier in this frame is kept, so a finger that moved and then
            // lifted reports its last motion with the end.
            record->touch.phase =
                event.kind == Kind::TouchUp ? TouchPhaseEnum::Ended : TouchPhaseEnum::Canceled;
            return true;
        default:
            return true;
    }
}

InputModule::TouchRecord* InputModule::FindTouch(int fingerId) {
    for (int i = 0; i < _touchCount; ++i)
        if (_touches[i].touch.fingerId == fingerId) return &_touches[i];
    return nullptr;
}

const InputModule::TouchRecord* InputModule::FirstReportedTouch() const {
    for (int i = 0; i < _touchCount; ++i)
        if (!_touches[i].secondary) return &_touches[i];
    return nullptr;
}

// --- Queries -------------------------------------------------------------------------------

int InputModule::TouchCount() const {
    if (_multiTouchEnabled) return _touchCount;
    return FirstReportedTouch() ? 1 : 0;
}

Touch InputModule::GetTouch(int index) const {
    // An index out of range gives a default Touch. Past this check TouchCount is at least 1, so
    // with multi-touch off FirstReportedTouch is not null.
    if (index < 0 || index >= TouchCount()) return Touch{};
    if (_multiTouchEnabled) return _touches[index].touch;
    return FirstReportedTouch()->touch;
}

bool InputModule::GetKey(KeyCodeEnum key) const {
    const int i = Index(key);
    return !_inputReset && i > 0 && i < kKeyCodeCount && _keys[i].held;
}
bool InputModule::GetKeyDown(KeyCodeEnum key) const {
    const int i = Index(key);
    return !_inputReset && i > 0 && i < kKeyCodeCount && _keys[i].down;
}
bool InputModule::GetKeyUp(KeyCodeEnum key) const {
    const int i = Index(key);
    return !_inputReset && i > 0 && i < kKeyCodeCount && _keys[i].up;
}

bool InputModule::GetControllerButton(ControllerButtonEnum button) const {
    const int i = Index(button);
    return !_inputReset && i >= 0 && i < kControllerButtonCount && _controllerButtons[i].held;
}
bool InputModule::GetControllerButtonDown(ControllerButtonEnum button) const {
    const int i = Index(button);
    return !_inputReset && i >= 0 && i < kControllerButtonCount && _controllerButtons[i].down;
}
bool InputModule::GetControllerButtonUp(ControllerButtonEnum button) const {
    const int i = Index(button);
    return !_inputReset && i >= 0 && i < kControllerButtonCount && _controllerButtons[i].up;
}

bool InputModule::GetButton(std::string_view name) const { return QueryButton(name, ButtonQueryEnum::Held); }
bool InputModule::GetButtonDown(std::string_view name) const {
    return QueryButton(name, ButtonQueryEnum::Down);
}
bool InputModule::GetButtonUp(std::string_view name) const { return QueryButton(name, ButtonQueryEnum::Up); }

bool InputModule::QueryButton(std::string_view name, ButtonQueryEnum query) const {
    const NamedButton* named = nullptr;
    for (const NamedButton& candidate : kNamedButtons)
        if (candidate.name == name) named = &candidate;
    if (!named) {
        if (std::find(_unknownButtonNames.begin(), _unknownButtonNames.end(), name) ==
            _unknownButtonNames.end()) {
            _unknownButtonNames.emplace_back(name);
            Log::Warning("[Input] no button named \"" + std::string(name) + "\"; it reads as not pressed");
        }
        return false;
    }
    if (_inputReset) return false;

    // A button is held while any of its parts is; it goes down when one part goes down while no
    // other part was held, and up when the last held part is released.
    bool held = false, down = false, up = false;
    auto add = [&](const SwitchState& state) {
        held |= state.held;
        down |= state.down;
        up |= state.up;
    };
    int heldBefore = 0;
    for (KeyCodeEnum key : named->keys) {
        if (key == KeyCodeEnum::None) continue;
        add(_keys[Index(key)]);
        // Held without a down flag means held since an earlier frame. With Escape held and P
        // pressed, heldBefore is 1 and Pause reports no second down; releasing P alone leaves held
        // true, so Pause reports no up either.
        heldBefore += _keys[Index(key)].held && !_keys[Index(key)].down;
    }
    for (int i = 0; i < named->buttonCount; ++i) {
        const SwitchState& state = _controllerButtons[Index(named->buttons[i])];
        add(state);
        heldBefore += state.held && !state.down;
    }
    switch (query) {
        case ButtonQueryEnum::Held:
            return held;
        case ButtonQueryEnum::Down:
            return down && heldBefore == 0;
        case ButtonQueryEnum::Up:
            return up && !held;
    }
    return false;
}

float InputModule::ScriptedAxisValue(std::string_view name) const {
    for (const ScriptedAxis& axis : _scriptedAxes)
        if (axis.name == name) return axis.value;
    return 0.0f;
}

// A raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5. The axis must be 0 or 1, since it
// indexes _stick unchecked.
float InputModule::StickValue(int axis) const {
    const float raw = _stick[axis];
    const float magnitude = std::fabs(raw);
    if (magnitude <= kStickDeadZone) return 0.0f;
    // Rescaled so that the value starts at 0 at the edge of the dead zone and still reaches 1.
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), raw);
}

float InputModule::DigitalAxis(KeyCodeEnum positiveA, KeyCodeEnum positiveB, KeyCodeEnum negativeA,
                               KeyCodeEnum negativeB, ControllerButtonEnum positivePad,
                               ControllerButtonEnum negativePad) const {
    auto held = [&](KeyCodeEnum key) { return _keys[Index(key)].held; };
    const float keys = static_cast<float>(held(positiveA) || held(positiveB)) -
                       static_cast<float>(held(negativeA) || held(negativeB));
    const float pad = static_cast<float>(_controllerButtons[Index(positivePad)].held) -
                      static_cast<float>(_controllerButtons[Index(negativePad)].held);
    // The pad wins only when the keys give 0, which is also what opposite keys held together give.
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float InputModule::GetAxis(std::string_view name) const {
    if (_inputReset) return 0.0f;
    float digital = 0.0f, stick = 0.0f;
    if (name == "Horizontal") {
        digital = DigitalAxis(KeyCodeEnum::RightArrow, KeyCodeEnum::D, KeyCodeEnum::LeftArrow, KeyCodeEnum::A,
                              ControllerButtonEnum::DPadRight, ControllerButtonEnum::DPadLeft);
        stick = StickValue(0);
    } else if (name == "Vertical") {
        digital = DigitalAxis(KeyCodeEnum::UpArrow, KeyCodeEnum::W, KeyCodeEnum::DownArrow, KeyCodeEnum::S,
                              ControllerButtonEnum::DPadUp, ControllerButtonEnum::DPadDown);
        stick = StickValue(1);
    }
    // The largest magnitude wins and a tie keeps the earlier source: a key at -1 beats a stick at
    // 0.5, and a scripted 1 does not replace a key at -1. Names other than Horizontal and Vertical
    // have the scripted value alone.
    float strongest = digital;
    for (float candidate : {stick, ScriptedAxisValue(name)})
        if (std::fabs(candidate) > std::fabs(strongest)) strongest = candidate;
    return Mathf::Clamp(strongest, -1.0f, 1.0f);
}

}  // namespace platform
