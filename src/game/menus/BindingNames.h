#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/input/InputBindings.h"

namespace platform {
class Text;
}

namespace game::BindingNames {

/// The names of an action's keys as the player reads them in their language ("Leertaste").
std::vector<std::string> KeyNames(InputBindings::ActionEnum action);
/// The names of an action's controller buttons likewise.
std::vector<std::string> ButtonNames(InputBindings::ActionEnum action);
/// The names joined by " / ", for wrapped text: a line may end only after a "/", never inside
/// a name ("Left Shift") or before a "/" (their spaces are no-break spaces). With `fits`, the
/// lines are broken here: a name starts a new line where `fits` says the line with it is too
/// wide (a name too wide on its own line keeps the line).
std::string Joined(const std::vector<std::string>& names,
                   const std::function<bool(const std::string& line)>& fits = {});

/// Shows the names on `text`, `Joined` into lines that fit its rectangle's width, at `size`; where
/// that takes more height than the rectangle has, at the largest size down to `smallestSize` (in
/// steps of 1) that fits. Call it once the text is laid out (its rectangle has its size).
void ShowFitted(platform::Text& text, const std::vector<std::string>& names, float size, float smallestSize);

/// An action's keys as one text ("Leertaste / Pfeil hoch"), `Joined`.
std::string KeysText(InputBindings::ActionEnum action);
/// The name of the action's first key alone ("Leertaste").
std::string FirstKeyText(InputBindings::ActionEnum action);
/// An action's controller buttons likewise.
std::string ButtonsText(InputBindings::ActionEnum action);
/// The name of the action's first button alone, as marked on a pad with `labels` ("A", "✕").
std::string FirstButtonText(InputBindings::ActionEnum action, platform::ControllerLabelsEnum labels);

}  // namespace game::BindingNames
