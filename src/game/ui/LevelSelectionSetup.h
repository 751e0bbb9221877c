#pragma once

namespace game {

/// What the level-selection screen shows when it opens next: set by the scene that leaves for
/// it. The values belong to the application and outlive scene loads.
class LevelSelectionSetup {
public:
    enum class IntroAnimationType { None = 0, FadeFromBlack = 1, MoveUp = 2 };

    static void Setup(IntroAnimationType introAnimation, int worldNum, int levelNum, bool goToNextLevel);
    static IntroAnimationType IntroAnimation();
    static int WorldNum();
    static int LevelNum();
    static bool GoToNextLevel();
};

}  // namespace game
