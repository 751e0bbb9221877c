/*
 * Keeps one hint and one scene name with the running application, so a scene can set them and the
 * one loaded after it can read them.
 */
#include "game/menus/HintMenuSetup.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace game {

namespace {
struct Values {
    HintsManager::HintsEnum hint = HintsManager::HintsEnum::None;
    std::string nextSceneName;
};
Values& Stored() { return platform::Application::Current().Statics<Values>(); }
}  // namespace

void HintMenuSetup::Setup(HintsManager::HintsEnum hint, std::string_view nextSceneName) {
    // Both values are replaced together, so no scene name survives from an earlier hint.
    Stored() = {hint, std::string(nextSceneName)};
}
HintsManager::HintsEnum HintMenuSetup::Hint() { return Stored().hint; }
const std::string& HintMenuSetup::NextSceneName() { return Stored().nextSceneName; }

void HintMenuSetup::Awake() {
    // None keeps what the previous scene stored.
    if (testHint == HintsManager::HintsEnum::None) return;
    platform::Log::Warning("Using test setup.");
    Setup(testHint, "");
}

}  // namespace game
