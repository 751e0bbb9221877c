/*
 * Keeps the choices for the next level-selection screen in one application-wide record. Setup
 * overwrites all four values together and the static getters read them back, so neither side needs
 * an instance of the component.
 */
#include "game/ui/LevelSelectionSetup.h"

#include "game/data/GameDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace game {

namespace {
struct Values {
    LevelSelectionSetup::IntroAnimationType introAnimation = LevelSelectionSetup::IntroAnimationType::None;
    int worldNum = 0;
    int levelNum = 0;
    bool goToNextLevel = false;
};
// By reference, so that Setup's assignment lands in the very record the getters read; a copy here
// would lose it.
Values& Stored() { return platform::Application::Current().Statics<Values>(); }
}  // namespace

void LevelSelectionSetup::Setup(IntroAnimationType introAnimation, int worldNum, int levelNum,
                                bool goToNextLevel) {
    Stored() = {introAnimation, worldNum, levelNum, goToNextLevel};
}
LevelSelectionSetup::IntroAnimationType LevelSelectionSetup::IntroAnimation() {
    return Stored().introAnimation;
}
int LevelSelectionSetup::WorldNum() { return Stored().worldNum; }
int LevelSelectionSetup::LevelNum() { return Stored().levelNum; }
bool LevelSelectionSetup::GoToNextLevel() { return Stored().goToNextLevel; }

void LevelSelectionSetup::Awake() {
    if (!useTestSetup) return;
    platform::Log::Warning("Using test setup");
    Setup(testIntroAnimationType, testWorldNum, testLevelNum, testGoToNextLevel);
    // Reached only with the test setup on: resetProgress alone does nothing.
    if (resetProgress)
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
}

}  // namespace game
