#pragma once

#include <string>

#include "game/input/InputBindings.h"

namespace game::BindingNames {

/// An action's keys as the player reads them in their language ("Leertaste / Pfeil hoch").
std::string KeysText(InputBindings::ActionEnum action);
/// The name of the action's first key alone ("Leertaste").
std::string FirstKeyText(InputBindings::ActionEnum action);
/// An action's controller buttons likewise.
std::string ButtonsText(InputBindings::ActionEnum action);

}  // namespace game::BindingNames
