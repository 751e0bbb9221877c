#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/input/Input.h"

namespace game {

/// Which keys and controller buttons play: jump, switch and pause, each with up to
/// `kMaxPerAction` keys and as many buttons. The player rebinds them on the settings screen;
/// they are kept in the stored settings ("Bindings.Keyboard.<Action>" and
/// "Bindings.Controller.<Action>", names joined by commas) and read once per application, so
/// the per-frame queries read a cache and allocate nothing.
///
/// Binding a key (or button) makes it the action's only one; when another action had it, that
/// action takes the rebound action's previous first one in exchange, so no action is ever left
/// without a key. A stored list that names nothing known reads as the defaults.
class InputBindings {
public:
    enum class ActionEnum { Jump = 0, Switch = 1, Pause = 2 };
    static constexpr int kActionCount = 3;
    static constexpr int kMaxPerAction = 4;

    struct Binding {
        std::array<platform::KeyCodeEnum, kMaxPerAction> keys{};
        int keyCount = 0;
        std::array<platform::ControllerButtonEnum, kMaxPerAction> buttons{};
        int buttonCount = 0;
    };

    InputBindings() = delete;

    static const Binding& For(ActionEnum action);
    static Binding Defaults(ActionEnum action);

    /// Any of the action's keys or buttons held, went down, went up in this frame.
    static bool Held(ActionEnum action);
    static bool Pressed(ActionEnum action);
    static bool Released(ActionEnum action);
    /// The three at once, for per-frame readers.
    struct Reading {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    static Reading Read(ActionEnum action);

    static void BindKey(ActionEnum action, platform::KeyCodeEnum key);
    static void BindButton(ActionEnum action, platform::ControllerButtonEnum button);
    /// Back to the defaults, stored ones removed.
    static void ResetToDefaults();

    /// Raised after every change of the bindings (by the current application).
    static platform::Event<>& ChangedEvent();

    /// What a player reads: "Space / Up", "A", "Start".
    static std::string KeysText(ActionEnum action);
    static std::string ButtonsText(ActionEnum action);
    static std::string_view KeyName(platform::KeyCodeEnum key);
    static std::string_view ButtonName(platform::ControllerButtonEnum button);
    /// The name as marked on a pad with `labels`: "A" or "✕" for the south button.
    static std::string_view ButtonName(platform::ControllerButtonEnum button,
                                       platform::ControllerLabelsEnum labels);
    /// The stored names.
    static std::string_view KeyId(platform::KeyCodeEnum key);
    static std::optional<platform::KeyCodeEnum> KeyFromId(std::string_view id);
    static std::string_view ButtonId(platform::ControllerButtonEnum button);
    static std::optional<platform::ControllerButtonEnum> ButtonFromId(std::string_view id);
    static std::string KeyboardSettingKey(ActionEnum action);
    static std::string ControllerSettingKey(ActionEnum action);
};

}  // namespace game
