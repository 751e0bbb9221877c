#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ScriptedInput.h"

namespace platform {

/// The input state of one application and the queue its sources feed.
///
/// Its `BeginFrame` is the frame's input step: first the touches of the last frame advance
/// (began, moved and stationary fingers become stationary until a move arrives; ended and
/// cancelled ones, already reported for a frame, are removed), then the queued events apply in
/// order. An event that would hide a phase is kept for the next frame instead, together with the
/// later events of the same finger, key or button: a finger that comes down and up between two
/// frames reports `Began` in one frame and `Ended` in the next, and a key pressed and released
/// between two frames is down in one frame and up in the next. Nothing is lost.
///
/// Owned by the application (`Install`). Main thread only. The input step and the queries
/// allocate nothing; the queue is reserved up front.
class InputModule : public ApplicationModule {
public:
    /// Fingers tracked at once; further fingers are ignored until one lifts.
    static constexpr int kMaxTouches = 16;
    /// Distinct names `ScriptedInput::SetAxis` may use.
    static constexpr int kMaxScriptedAxes = 16;
    /// Part of the stick's travel, from the centre, that reads as 0.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr std::size_t kQueueCapacity = 1024;

    InputModule();
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    /// Installs the module on `app`, or returns the one already installed.
    static InputModule& Install(Application& app);
    /// The module of the current application, or null when there is none.
    static InputModule* Current();

    /// The scripted source of this module (tests, replays, tools).
    ScriptedInput& Scripted() { return _scripted; }

    /// Queues an event for the next input step (sources call this, on the main thread).
    void Enqueue(const InputEvent& event);
    /// The index of a scripted axis name, added on first use (the only call here that may
    /// allocate); -1 when the table is full.
    int ScriptedAxisIndex(std::string_view name);
    /// Events waiting for an input step, including those held back for the next frame.
    std::size_t PendingEventCount() const { return _queue.size(); }

    void BeginFrame() override;

    // Queries, as documented in Input.h.
    int TouchCount() const;
    Touch GetTouch(int index) const;
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }
    bool MousePresent() const { return _mousePresent; }
    Vector2 MousePosition() const { return _mousePosition; }
    Vector2 MouseScrollDelta() const { return _mouseScroll; }
    bool GetKey(KeyCodeEnum key) const;
    bool GetKeyDown(KeyCodeEnum key) const;
    bool GetKeyUp(KeyCodeEnum key) const;
    InputDeviceEnum LastUsedDevice() const { return _lastDevice; }
    ControllerLabelsEnum ControllerLabels() const { return _controllerLabels; }
    bool GetControllerButton(ControllerButtonEnum button) const;
    bool GetControllerButtonDown(ControllerButtonEnum button) const;
    bool GetControllerButtonUp(ControllerButtonEnum button) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    void ResetInputAxes() { _inputReset = true; }

private:
    struct TouchRecord {
        Touch touch;
        /// Came down while multi-touch was off and another finger was on the screen.
        bool secondary = false;
    };
    struct SwitchState {
        bool held = false;
        bool down = false;  // went down in this frame
        bool up = false;    // went up in this frame
    };
    struct ScriptedAxis {
        std::string name;
        float value = 0.0f;
    };
    /// Fingers, keys and buttons whose events wait for the next frame.
    struct Blocked {
        std::array<bool, kKeyCodeCount> keys{};
        std::array<bool, kControllerButtonCount> buttons{};
        std::array<int, kMaxTouches * 4> fingers{};
        int fingerCount = 0;
        bool allFingers = false;  // more blocked fingers than the table holds
    };
    enum class ButtonQueryEnum { Held, Down, Up };

    void AdvanceTouches();
    /// Applies one event; false when it has to wait for the next frame.
    bool Apply(const InputEvent& event, Blocked& blocked);
    bool ApplyTouch(const InputEvent& event, Blocked& blocked);
    static bool ApplySwitch(SwitchState& state, bool pressed, bool& blocked);
    TouchRecord* FindTouch(int fingerId);
    const TouchRecord* FirstReportedTouch() const;
    bool QueryButton(std::string_view name, ButtonQueryEnum query) const;
    float ScriptedAxisValue(std::string_view name) const;
    float StickValue(int axis) const;
    float DigitalAxis(KeyCodeEnum positiveA, KeyCodeEnum positiveB, KeyCodeEnum negativeA,
                      KeyCodeEnum negativeB, ControllerButtonEnum positivePad,
                      ControllerButtonEnum negativePad) const;

    ScriptedInput _scripted;
    std::vector<InputEvent> _queue;

    std::array<TouchRecord, kMaxTouches> _touches{};
    int _touchCount = 0;
    bool _multiTouchEnabled = true;

    std::array<SwitchState, kKeyCodeCount> _keys{};
    std::array<SwitchState, kControllerButtonCount> _controllerButtons{};
    std::array<float, 2> _stick{};
    std::vector<ScriptedAxis> _scriptedAxes;
    bool _inputReset = false;
    InputDeviceEnum _lastDevice = InputDeviceEnum::Touch;
    ControllerLabelsEnum _controllerLabels = ControllerLabelsEnum::Letters;
    bool _mousePresent = false;
    Vector2 _mousePosition;
    Vector2 _mouseScroll;  // steps turned in this frame

    /// Unknown button names already warned about, so each is logged once.
    mutable std::vector<std::string> _unknownButtonNames;
};

}  // namespace platform
