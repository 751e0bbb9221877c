#include "game/menus/BindingNames.h"

#include <array>
#include <string_view>

#include "game/localization/LocalizationManager.h"

namespace game::BindingNames {

namespace {

using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;

// Keys named by a word, which the string tables translate ("Key" + the stored name); letters,
// digits and F11 read the same everywhere.
constexpr std::array kWordKeys{KeyCodeEnum::Space,      KeyCodeEnum::UpArrow,     KeyCodeEnum::DownArrow,
                               KeyCodeEnum::LeftArrow,  KeyCodeEnum::RightArrow,  KeyCodeEnum::LeftShift,
                               KeyCodeEnum::RightShift, KeyCodeEnum::LeftControl, KeyCodeEnum::RightControl,
                               KeyCodeEnum::Return,     KeyCodeEnum::Escape,      KeyCodeEnum::Backspace,
                               KeyCodeEnum::Delete,     KeyCodeEnum::Tab};
constexpr std::array kWordButtons{ControllerButtonEnum::DPadUp, ControllerButtonEnum::DPadDown,
                                  ControllerButtonEnum::DPadLeft, ControllerButtonEnum::DPadRight};

template <typename T, std::size_t N>
bool Contains(const std::array<T, N>& values, T value) {
    for (T v : values)
        if (v == value) return true;
    return false;
}

std::string KeyName(KeyCodeEnum key) {
    if (!Contains(kWordKeys, key)) return std::string(InputBindings::KeyName(key));
    return VXLocalization::LocalizationManager::LocalizedString("Key" +
                                                                std::string(InputBindings::KeyId(key)));
}

std::string ButtonName(ControllerButtonEnum button) {
    if (!Contains(kWordButtons, button)) return std::string(InputBindings::ButtonName(button));
    return VXLocalization::LocalizationManager::LocalizedString("Button" +
                                                                std::string(InputBindings::ButtonId(button)));
}

}  // namespace

std::string KeysText(InputBindings::ActionEnum action) {
    const InputBindings::Binding& b = InputBindings::For(action);
    std::string text;
    for (int i = 0; i < b.keyCount; ++i) {
        if (i > 0) text += " / ";
        text += KeyName(b.keys[static_cast<std::size_t>(i)]);
    }
    return text;
}

std::string FirstKeyText(InputBindings::ActionEnum action) {
    const InputBindings::Binding& b = InputBindings::For(action);
    return b.keyCount > 0 ? KeyName(b.keys[0]) : std::string();
}

std::string ButtonsText(InputBindings::ActionEnum action) {
    const InputBindings::Binding& b = InputBindings::For(action);
    std::string text;
    for (int i = 0; i < b.buttonCount; ++i) {
        if (i > 0) text += " / ";
        text += ButtonName(b.buttons[static_cast<std::size_t>(i)]);
    }
    return text;
}

}  // namespace game::BindingNames
