#include "game/ui/LevelSelectionSetup.h"

#include "platform/core/Application.h"

namespace game {

namespace {
struct Values {
    LevelSelectionSetup::IntroAnimationType introAnimation = LevelSelectionSetup::IntroAnimationType::None;
    int worldNum = 0;
    int levelNum = 0;
    bool goToNextLevel = false;
};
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

}  // namespace game
