#pragma once

#include "game/util/Singleton.h"

namespace game {

/// The world and level chosen for the next attempt. The numbers outlive scene loads (they
/// belong to the application, not to the component).
class MainGameSetup : public Singleton<MainGameSetup> {
public:
    static void Setup(int worldNum, int levelNum);
    static int WorldNum();
    static int LevelNum();
};

}  // namespace game
