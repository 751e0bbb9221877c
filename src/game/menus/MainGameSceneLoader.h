#pragma once

#include <string>

#include "game/util/Singleton.h"

namespace game {

/// Starts a level: hands it to the main game, then shows a due one-time hint first (through the
/// hint screen) or loads the level's scene after the given time.
class MainGameSceneLoader : public PersistentSingleton<MainGameSceneLoader> {
public:
    /// False, changing nothing, while a scene transition runs or when the level or its scene does
    /// not exist (logged, and kept as a notice the level selection shows). A hint is marked shown
    /// only once its screen's transition has started. Seconds of scaled time.
    bool LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration);

    /// Keeps a message for the player about a level that could not be started; the level
    /// selection shows it when it opens.
    static void SetLoadFailureNotice(std::string notice);
    /// The kept message (empty when none), cleared.
    static std::string TakeLoadFailureNotice();
};

}  // namespace game
