/*
 * Turns the bindings of an action into text for the player. KeyNames and ButtonNames read the
 * current binding and name each entry, through the string tables for words and directly for the
 * rest. Joined strings the names together with slashes, and ShowFitted calls it repeatedly with a
 * width test that measures on the real text element. Nothing is cached, so a changed binding or
 * language shows up at the next call.
 */
#include "game/menus/BindingNames.h"

#include <array>
#include <string_view>
#include <vector>

#include "game/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

// A key in the word list is looked up under "Key" plus its id, while a letter is returned as
// InputBindings names it. A key added to the list therefore needs an entry in the string tables.
std::string KeyName(KeyCodeEnum key) {
    if (!Contains(kWordKeys, key)) return std::string(InputBindings::KeyName(key));
    return VXLocalization::LocalizationManager::LocalizedString("Key" +
                                                                std::string(InputBindings::KeyId(key)));
}

// The label style matters only for buttons outside the word list; the four pad directions are
// translated the same way for each style.
std::string ButtonName(ControllerButtonEnum button,
                       platform::ControllerLabelsEnum labels = platform::ControllerLabelsEnum::Letters) {
    if (!Contains(kWordButtons, button)) return std::string(InputBindings::ButtonName(button, labels));
    return VXLocalization::LocalizationManager::LocalizedString("Button" +
                                                                std::string(InputBindings::ButtonId(button)));
}

}  // namespace

std::vector<std::string> KeyNames(InputBindings::ActionEnum action) {
    const InputBindings::Binding& b = InputBindings::For(action);
    std::vector<std::string> names;
    for (int i = 0; i < b.keyCount; ++i) names.push_back(KeyName(b.keys[static_cast<std::size_t>(i)]));
    return names;
}

std::vector<std::string> ButtonNames(InputBindings::ActionEnum action) {
    const InputBindings::Binding& b = InputBindings::For(action);
    std::vector<std::string> names;
    for (int i = 0; i < b.buttonCount; ++i)
        names.push_back(ButtonName(b.buttons[static_cast<std::size_t>(i)]));
    return names;
}

// Builds lines greedily. With the names A, Left Shift and Space, where the first two fit together
// but all three do not, the result is "A / Left Shift /", a line break, then "Space". No names
// give an empty string.
std::string Joined(const std::vector<std::string>& names,
                   const std::function<bool(const std::string&)>& fits) {
    static constexpr std::string_view kNoBreakSpace = "\u00A0";
    std::string text, line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name;
        // Replacing byte by byte is enough for UTF-8 text, as no byte of a multi-byte character
        // equals a space.
        for (char c : names[i]) name += c == ' ' ? std::string(kNoBreakSpace) : std::string(1, c);
        if (i == 0) {
            line = name;
            continue;
        }
        // The space after the slash is an ordinary one, which leaves wrapped text its only place
        // to break.
        const std::string longer = line + std::string(kNoBreakSpace) + "/ " + name;
        if (!fits || fits(longer)) {
            line = longer;
            continue;
        }
        // The finished line keeps its slash, to show that more names follow.
        text += line + std::string(kNoBreakSpace) + "/\n";
        line = name;
    }
    return text + line;
}

void ShowFitted(platform::Text& text, const std::vector<std::string>& names, float size, float smallestSize) {
    const platform::RectTransform* rect = text.GetGameObject().GetComponent<platform::RectTransform>();
    const platform::Rect room = rect ? rect->GetRect() : platform::Rect{};
    // The size must be set before measuring, since it changes the preferred width and so the line
    // breaks. From 26 down to 20 this tries up to seven sizes.
    for (float at = size;; at -= 1.0f) {
        text.SetFontSize(at);
        const std::string lines = Joined(names, [&text, &room](const std::string& line) {
            text.SetText(line);
            // A rectangle without width sets no limit, so the names stay on one line.
            return room.width <= 0.0f || text.PreferredWidth() <= room.width;
        });
        // The width test left its last trial line in the element, so the full result has to be
        // written before the height is measured.
        text.SetText(lines);
        // The last allowed size is kept even if it is still too tall: at 20 with a smallest size
        // of 20, the next would be 19, so the loop ends.
        if (at - 1.0f < smallestSize || room.height <= 0.0f || text.PreferredHeight() <= room.height) return;
    }
}

std::string KeysText(InputBindings::ActionEnum action) { return Joined(KeyNames(action)); }

std::string FirstKeyText(InputBindings::ActionEnum action) {
    const std::vector<std::string> names = KeyNames(action);
    return names.empty() ? std::string() : names.front();
}

std::string ButtonsText(InputBindings::ActionEnum action) { return Joined(ButtonNames(action)); }

std::string FirstButtonText(InputBindings::ActionEnum action, platform::ControllerLabelsEnum labels) {
    const InputBindings::Binding& b = InputBindings::For(action);
    // The count is checked first because the array's first slot means nothing for an action
    // without buttons.
    return b.buttonCount > 0 ? ButtonName(b.buttons[0], labels) : std::string();
}

}  // namespace game::BindingNames
