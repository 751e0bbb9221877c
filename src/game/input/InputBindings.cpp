/*
 * Maps the game's actions to keys and controller buttons, answers whether an action is held,
 * pressed or released, and keeps the player's changes in the stored settings. All of it works on
 * one state object taken from the current `Application`, filled on first use from the defaults and
 * then from whatever valid lists are stored. A rebind edits that state in place, writes the
 * touched actions back and raises the changed event last. Settings hold stable ids, while the
 * texts shown to the player come from separate name tables.
 */
#include "game/input/InputBindings.h"

#include "platform/core/Application.h"
#include "platform/input/InputModule.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;
using Action = InputBindings::ActionEnum;

// Indexed by the numeric value of `KeyCodeEnum`, so the order must follow the enum. These ids are
// what the settings store: after renaming one, `ParseList` skips the old id in a saved list. A key
// added to the enum without an entry here still compiles and gets an empty id.
constexpr std::array<std::string_view, platform::kKeyCodeCount> kKeyIds{
    "None",       "Space",     "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Return",     "Escape",    "Backspace",  "Delete",      "Tab",
    "F11",        "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9"};
// Display texts in the same order as `kKeyIds`. They are not stored, so rewording one leaves saved
// bindings intact.
constexpr std::array<std::string_view, platform::kKeyCodeCount> kKeyNames{
    "-",          "Space",  "Up",  "Down",      "Left",   "Right", "Left Shift", "Right Shift", "Left Ctrl",
    "Right Ctrl", "Return", "Esc", "Backspace", "Delete", "Tab",   "F11",        "A",           "B",
    "C",          "D",      "E",   "F",         "G",      "H",     "I",          "J",           "K",
    "L",          "M",      "N",   "O",         "P",      "Q",     "R",          "S",           "T",
    "U",          "V",      "W",   "X",         "Y",      "Z",     "0",          "1",           "2",
    "3",          "4",      "5",   "6",         "7",      "8",     "9"};
// Stored ids, indexed by `ControllerButtonEnum`; the two name tables below must keep the same
// order.
constexpr std::array<std::string_view, platform::kControllerButtonCount> kButtonIds{
    "South",        "East",          "West",   "North",    "Start",    "Back",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
// Named as on the common pad layout (A at the bottom).
constexpr std::array<std::string_view, platform::kControllerButtonCount> kButtonNames{
    "A", "B", "X", "Y", "Start", "Back", "LB", "RB", "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
// Named as on a pad whose face buttons carry shapes.
constexpr std::array<std::string_view, platform::kControllerButtonCount> kShapeButtonNames{
    "\u2715", "\u25CB", "\u25A1",   "\u25B3",     "Options",    "Share",
    "L1",     "R1",     "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
// Indexed by `ActionEnum` and used as the last part of the settings keys, so a renamed entry no
// longer finds what was saved under the old one.
constexpr std::array<std::string_view, InputBindings::kActionCount> kActionIds{"Jump", "Switch", "Pause"};

// `loaded` separates a fresh object from one already filled by `Load`; go through `State()` so
// that the bindings are never read before that.
struct BindingsState {
    bool loaded = false;
    platform::Event<> changed;
    std::array<InputBindings::Binding, InputBindings::kActionCount> bindings;
};

std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

// Reads a comma-separated list of ids into `out` and returns how many entries are valid. Ids that
// `fromId` rejects and repeats are dropped, and reading stops once the array is full. Slots from
// the returned count on are not written.
template <typename T, typename FromId>
int ParseList(const std::string& text, std::array<T, InputBindings::kMaxPerAction>& out, FromId fromId) {
    int count = 0;
    std::size_t start = 0;
    while (start <= text.size() && count < InputBindings::kMaxPerAction) {
        // Without a further comma `find` gives `npos`, which the minimum turns into the text's
        // length. For "Space,UpArrow" the pieces are 0 to 5 and 6 to 13; `start` then becomes 14,
        // past the size of 13, and the loop ends.
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (auto value = fromId(std::string_view(text).substr(start, end - start))) {
            bool repeated = false;
            for (int i = 0; i < count; ++i) repeated = repeated || out[static_cast<std::size_t>(i)] == *value;
            if (!repeated) out[static_cast<std::size_t>(count++)] = *value;
        }
        start = end + 1;
    }
    return count;
}

// Serves both storage, with "," as `ParseList` expects, and display, with " / ". An empty list
// gives an empty text.
template <typename T, typename IdOf>
std::string JoinList(const std::array<T, InputBindings::kMaxPerAction>& values, int count, IdOf idOf,
                     std::string_view separator) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text.append(separator);
        text.append(idOf(values[static_cast<std::size_t>(i)]));
    }
    return text;
}

// Keys and buttons are settled separately for each action: a stored list replaces the default one
// only if at least one of its ids is usable. A damaged keyboard entry therefore falls back to the
// default keys without touching the stored buttons.
void Load(BindingsState& state) {
    for (int a = 0; a < InputBindings::kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        InputBindings::Binding binding = InputBindings::Defaults(action);
        const std::string keyboardKey = InputBindings::KeyboardSettingKey(action);
        if (platform::StoredSettings::HasKey(keyboardKey)) {
            InputBindings::Binding stored;
            stored.keyCount = ParseList(platform::StoredSettings::GetString(keyboardKey), stored.keys,
                                        [](std::string_view id) {
                                            // "None" is a valid id in the table, so `KeyFromId`
                                            // accepts it; it has to be filtered out here to keep
                                            // it from becoming a binding.
                                            auto key = InputBindings::KeyFromId(id);
                                            return key && *key != KeyCodeEnum::None ? key : std::nullopt;
                                        });
            if (stored.keyCount > 0) {
                binding.keys = stored.keys;
                binding.keyCount = stored.keyCount;
            }
        }
        const std::string controllerKey = InputBindings::ControllerSettingKey(action);
        if (platform::StoredSettings::HasKey(controllerKey)) {
            InputBindings::Binding stored;
            stored.buttonCount = ParseList(platform::StoredSettings::GetString(controllerKey), stored.buttons,
                                           &InputBindings::ButtonFromId);
            if (stored.buttonCount > 0) {
                binding.buttons = stored.buttons;
                binding.buttonCount = stored.buttonCount;
            }
        }
        state.bindings[static_cast<std::size_t>(a)] = binding;
    }
}

BindingsState& State() {
    BindingsState& state = platform::Application::Current().Statics<BindingsState>();
    if (!state.loaded) {
        // Set before `Load`, so that a call to `State()` from within it would return instead of
        // loading again.
        state.loaded = true;
        Load(state);
    }
    return state;
}

// Writes both lists of the action, although a rebind changes only one of them. The state must
// already hold the new values, as they are read from there.
void Store(Action action) {
    const InputBindings::Binding& b = State().bindings[Index(action)];
    platform::StoredSettings::SetString(InputBindings::KeyboardSettingKey(action),
                                        JoinList(b.keys, b.keyCount, &InputBindings::KeyId, ","));
    platform::StoredSettings::SetString(InputBindings::ControllerSettingKey(action),
                                        JoinList(b.buttons, b.buttonCount, &InputBindings::ButtonId, ","));
}

template <typename T>
bool Contains(const std::array<T, InputBindings::kMaxPerAction>& values, int count, T value) {
    for (int i = 0; i < count; ++i)
        if (values[static_cast<std::size_t>(i)] == value) return true;
    return false;
}

// Makes `value` the only entry of `action` (keys or buttons, chosen by `list`); another action
// that held it gets the action's previous first entry instead.
template <typename T, typename List>
void Bind(Action action, T value, List list) {
    BindingsState& state = State();
    // `list` returns a pair of references, so `values` and `count` name the binding's own array
    // and counter, and assigning to them changes the state.
    auto [values, count] = list(state.bindings[Index(action)]);
    // Returns without storing or raising the event only when `value` is already the sole entry. If
    // it is one of several, the rest goes on and drops the others.
    if (count == 1 && values[0] == value) return;
    // Copied now because `values[0]` is overwritten at the end. It means something only if
    // `hadAny` is true.
    const T previous = values[0];
    const bool hadAny = count > 0;
    // Example from the defaults: binding Jump to P takes P from Pause, leaving Escape, and gives
    // Pause Jump's old first key, so Pause ends with Escape and Space and Jump with P alone. Up,
    // Jump's second key, is passed to no one.
    for (int a = 0; a < InputBindings::kActionCount; ++a) {
        if (a == static_cast<int>(action)) continue;
        auto [otherValues, otherCount] = list(state.bindings[static_cast<std::size_t>(a)]);
        if (!Contains(otherValues, otherCount, value)) continue;
        // Closes the gap in place: `kept` never runs ahead of `i`, so no entry is overwritten
        // before it has been read.
        int kept = 0;
        for (int i = 0; i < otherCount; ++i)
            if (otherValues[static_cast<std::size_t>(i)] != value)
                otherValues[static_cast<std::size_t>(kept++)] = otherValues[static_cast<std::size_t>(i)];
        otherCount = kept;
        if (hadAny && previous != value && !Contains(otherValues, otherCount, previous) &&
            otherCount < InputBindings::kMaxPerAction)
            otherValues[static_cast<std::size_t>(otherCount++)] = previous;
        if (otherCount == 0) {
            // Nothing to give in exchange: the other action keeps its defaults but this value.
            InputBindings::Binding defaults = InputBindings::Defaults(static_cast<Action>(a));
            auto [defaultValues, defaultCount] = list(defaults);
            for (int i = 0; i < defaultCount; ++i)
                if (defaultValues[static_cast<std::size_t>(i)] != value)
                    otherValues[static_cast<std::size_t>(otherCount++)] =
                        defaultValues[static_cast<std::size_t>(i)];
        }
        Store(static_cast<Action>(a));
    }
    // Replaces the whole list with one entry. The event comes after every change and store, so
    // subscribers that query the bindings see the finished exchange.
    values[0] = value;
    count = 1;
    Store(action);
    state.changed.Invoke();
}

// The pair type is spelled out with references; a pair deduced from the values would hold copies,
// and `Bind` would edit those instead of the binding.
auto KeysOf = [](InputBindings::Binding& b) {
    return std::pair<std::array<KeyCodeEnum, InputBindings::kMaxPerAction>&, int&>(b.keys, b.keyCount);
};
auto ButtonsOf = [](InputBindings::Binding& b) {
    return std::pair<std::array<ControllerButtonEnum, InputBindings::kMaxPerAction>&, int&>(b.buttons,
                                                                                            b.buttonCount);
};

}  // namespace

// Appends to the lists, relying on a new `Binding` having zero counts. Switch fills four key
// slots, so `kMaxPerAction` cannot go below four. No key or button appears under two actions here;
// a new default should keep it so, or one press would trigger both.
InputBindings::Binding InputBindings::Defaults(ActionEnum action) {
    Binding b;
    auto keys = [&b](std::initializer_list<KeyCodeEnum> list) {
        for (KeyCodeEnum key : list) b.keys[static_cast<std::size_t>(b.keyCount++)] = key;
    };
    auto buttons = [&b](std::initializer_list<ControllerButtonEnum> list) {
        for (ControllerButtonEnum button : list)
            b.buttons[static_cast<std::size_t>(b.buttonCount++)] = button;
    };
    switch (action) {
        case ActionEnum::Jump:
            keys({KeyCodeEnum::Space, KeyCodeEnum::UpArrow});
            buttons({ControllerButtonEnum::South});
            break;
        case ActionEnum::Switch:
            keys({KeyCodeEnum::LeftShift, KeyCodeEnum::RightShift, KeyCodeEnum::DownArrow,
                  KeyCodeEnum::LeftControl});
            buttons({ControllerButtonEnum::West, ControllerButtonEnum::East});
            break;
        case ActionEnum::Pause:
            keys({KeyCodeEnum::P, KeyCodeEnum::Escape});
            buttons({ControllerButtonEnum::Start});
            break;
    }
    return b;
}

// Returns a reference into the live state: a later rebind or reset changes what it shows, so copy
// it to keep the old values.
const InputBindings::Binding& InputBindings::For(ActionEnum action) {
    return State().bindings[Index(action)];
}

bool InputBindings::Held(ActionEnum action) {
    const Binding& b = For(action);
    for (int i = 0; i < b.keyCount; ++i)
        if (platform::Input::GetKey(b.keys[static_cast<std::size_t>(i)])) return true;
    for (int i = 0; i < b.buttonCount; ++i)
        if (platform::Input::GetControllerButton(b.buttons[static_cast<std::size_t>(i)])) return true;
    return false;
}

// One newly pressed key is enough, even while another key of the same action is already held.
bool InputBindings::Pressed(ActionEnum action) {
    const Binding& b = For(action);
    for (int i = 0; i < b.keyCount; ++i)
        if (platform::Input::GetKeyDown(b.keys[static_cast<std::size_t>(i)])) return true;
    for (int i = 0; i < b.buttonCount; ++i)
        if (platform::Input::GetControllerButtonDown(b.buttons[static_cast<std::size_t>(i)])) return true;
    return false;
}

bool InputBindings::Released(ActionEnum action) {
    const Binding& b = For(action);
    for (int i = 0; i < b.keyCount; ++i)
        if (platform::Input::GetKeyUp(b.keys[static_cast<std::size_t>(i)])) return true;
    for (int i = 0; i < b.buttonCount; ++i)
        if (platform::Input::GetControllerButtonUp(b.buttons[static_cast<std::size_t>(i)])) return true;
    return false;
}

// Gathers all three answers in one pass over the bindings, asking the input module directly;
// without a module every flag stays false. The flags are independent: letting go of Space while Up
// is still down gives both `held` and `released`, which is why `DesktopFingers` tests `held`
// first.
InputBindings::Reading InputBindings::Read(ActionEnum action) {
    Reading reading;
    const platform::InputModule* input = platform::InputModule::Current();
    if (!input) return reading;
    const Binding& b = For(action);
    for (int i = 0; i < b.keyCount; ++i) {
        const KeyCodeEnum key = b.keys[static_cast<std::size_t>(i)];
        reading.held = reading.held || input->GetKey(key);
        reading.pressed = reading.pressed || input->GetKeyDown(key);
        reading.released = reading.released || input->GetKeyUp(key);
    }
    for (int i = 0; i < b.buttonCount; ++i) {
        const ControllerButtonEnum button = b.buttons[static_cast<std::size_t>(i)];
        reading.held = reading.held || input->GetControllerButton(button);
        reading.pressed = reading.pressed || input->GetControllerButtonDown(button);
        reading.released = reading.released || input->GetControllerButtonUp(button);
    }
    return reading;
}

void InputBindings::BindKey(ActionEnum action, KeyCodeEnum key) {
    // A stored None would be dropped by `Load`, and the action would be back on its default keys
    // at the next start.
    if (key == KeyCodeEnum::None) return;
    Bind(action, key, KeysOf);
}

void InputBindings::BindButton(ActionEnum action, ControllerButtonEnum button) {
    Bind(action, button, ButtonsOf);
}

// Deletes the settings instead of storing the defaults, so the next `Load` finds no entry and
// takes whatever `Defaults` returns then. The event is raised once, after all actions are reset,
// even if nothing differed.
void InputBindings::ResetToDefaults() {
    BindingsState& state = State();
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<ActionEnum>(a);
        state.bindings[static_cast<std::size_t>(a)] = Defaults(action);
        platform::StoredSettings::DeleteKey(KeyboardSettingKey(action));
        platform::StoredSettings::DeleteKey(ControllerSettingKey(action));
    }
    state.changed.Invoke();
}

// The first call also loads the bindings, which raises no event; only rebinding and resetting do.
platform::Event<>& InputBindings::ChangedEvent() { return State().changed; }

// With the defaults, Jump reads "Space / Up".
std::string InputBindings::KeysText(ActionEnum action) {
    const Binding& b = For(action);
    return JoinList(b.keys, b.keyCount, &KeyName, " / ");
}

std::string InputBindings::ButtonsText(ActionEnum action) {
    const Binding& b = For(action);
    // The lambda picks the one-argument `ButtonName`; the bare name is overloaded and could not be
    // deduced as a template argument. Default Switch gives "X / B".
    return JoinList(
        b.buttons, b.buttonCount, [](ControllerButtonEnum button) { return ButtonName(button); }, " / ");
}

std::string_view InputBindings::KeyName(KeyCodeEnum key) { return kKeyNames[static_cast<std::size_t>(key)]; }
std::string_view InputBindings::ButtonName(ControllerButtonEnum button) {
    return kButtonNames[static_cast<std::size_t>(button)];
}
std::string_view InputBindings::ButtonName(ControllerButtonEnum button,
                                           platform::ControllerLabelsEnum labels) {
    // Any label style other than `Shapes` falls back to the common names.
    const auto& names = labels == platform::ControllerLabelsEnum::Shapes ? kShapeButtonNames : kButtonNames;
    return names[static_cast<std::size_t>(button)];
}
std::string_view InputBindings::KeyId(KeyCodeEnum key) { return kKeyIds[static_cast<std::size_t>(key)]; }
std::string_view InputBindings::ButtonId(ControllerButtonEnum button) {
    return kButtonIds[static_cast<std::size_t>(button)];
}

// Inverse of `KeyId`: the position in the table is the enum value. The match is exact, including
// case.
std::optional<KeyCodeEnum> InputBindings::KeyFromId(std::string_view id) {
    for (std::size_t i = 0; i < kKeyIds.size(); ++i)
        if (kKeyIds[i] == id) return static_cast<KeyCodeEnum>(i);
    return std::nullopt;
}

std::optional<ControllerButtonEnum> InputBindings::ButtonFromId(std::string_view id) {
    for (std::size_t i = 0; i < kButtonIds.size(); ++i)
        if (kButtonIds[i] == id) return static_cast<ControllerButtonEnum>(i);
    return std::nullopt;
}

// For Jump this is "Bindings.Keyboard.Jump". Loading, storing and resetting all build the key
// here, so they stay in agreement; changing the prefix would leave saved lists unread.
std::string InputBindings::KeyboardSettingKey(ActionEnum action) {
    return "Bindings.Keyboard." + std::string(kActionIds[Index(action)]);
}

std::string InputBindings::ControllerSettingKey(ActionEnum action) {
    return "Bindings.Controller." + std::string(kActionIds[Index(action)]);
}

}  // namespace game
