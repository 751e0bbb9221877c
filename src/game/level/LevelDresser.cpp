/*
 * Keeps one LevelDresser pointer in the application's statics, so each application has its own;
 * Current returns null without an application or before Install.
 */
#include "game/level/LevelDresser.h"

#include "platform/core/Application.h"

namespace game {

namespace {
struct InstalledDresser {
    LevelDresser* dresser = nullptr;
};
}  // namespace

LevelDresser* LevelDresser::Current() {
    auto* app = platform::Application::CurrentOrNull();
    return app ? app->Statics<InstalledDresser>().dresser : nullptr;
}

void LevelDresser::Install(platform::Application& app, LevelDresser* dresser) {
    app.Statics<InstalledDresser>().dresser = dresser;
}

}  // namespace game
