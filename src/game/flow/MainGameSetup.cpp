/*
 * Keeps the chosen numbers in one struct of the application's statics, so they are reached without
 * an instance; both are 0 until Setup is called.
 */
#include "game/flow/MainGameSetup.h"

#include "platform/core/Application.h"

namespace game {

namespace {
struct ChosenLevel {
    int worldNum = 0;
    int levelNum = 0;
};
ChosenLevel& Chosen() { return platform::Application::Current().Statics<ChosenLevel>(); }
}  // namespace

void MainGameSetup::Setup(int worldNum, int levelNum) {
    Chosen().worldNum = worldNum;
    Chosen().levelNum = levelNum;
}

int MainGameSetup::WorldNum() { return Chosen().worldNum; }
int MainGameSetup::LevelNum() { return Chosen().levelNum; }

}  // namespace game
