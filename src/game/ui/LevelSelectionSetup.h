#pragma once

#include "game/util/Singleton.h"

namespace game {

/// What the level-selection screen shows when it opens next: set by the scene that leaves for
/// it. The values belong to the application and outlive scene loads.
///
/// As a component of the level-selection scene it can stand in for the scene that would have
/// set the values: with `useTestSetup` it copies its test values over them at creation (a warning
/// says so) and, with `resetProgress`, resets all progress first. Off by default.
class LevelSelectionSetup : public Singleton<LevelSelectionSetup> {
public:
    enum class IntroAnimationType { None = 0, FadeFromBlack = 1, MoveUp = 2 };

    static void Setup(IntroAnimationType introAnimation, int worldNum, int levelNum, bool goToNextLevel);
    static IntroAnimationType IntroAnimation();
    static int WorldNum();
    static int LevelNum();
    static bool GoToNextLevel();

    bool useTestSetup = false;
    int testLevelNum = 0;
    int testWorldNum = 0;
    bool testGoToNextLevel = false;
    bool resetProgress = false;
    IntroAnimationType testIntroAnimationType = IntroAnimationType::None;

    void Awake() override;
};

}  // namespace game
