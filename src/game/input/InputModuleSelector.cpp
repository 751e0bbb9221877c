/*
 * Enables the scene's standard input module, if one is set, and leaves the other untouched.
 */
#include "game/input/InputModuleSelector.h"

namespace game {

void InputModuleSelector::Awake() {
    if (platform::BaseInputModule* standalone = _standaloneInputModule.Get()) standalone->SetEnabled(true);
}

}  // namespace game
