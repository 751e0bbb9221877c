#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/util/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace game {

/// The one place through which scenes change: at once, additively, by a transition that loads
/// in the background and switches no earlier than a minimum time, or after a delay. While a
/// transition or delayed load is pending, further requests of those two kinds are dropped.
class GameScenesManager : public PersistentSingleton<GameScenesManager> {
public:
    static constexpr const char* kIntroSceneName = "Intro";
    static constexpr const char* kMainMenuSceneName = "MainMenu";
    static constexpr const char* kMainGameSceneName = "Main";
    static constexpr const char* kLevelCompleteSceneName = "LevelComplete";
    static constexpr const char* kLevelCompleteNarrowSceneName = "LevelCompleteNarrow";
    static constexpr const char* kLevelSelectionSceneName = "LevelSelection";
    static constexpr const char* kWorldSelectionSceneName = "WorldSelection";
    static constexpr const char* kHintMenuSceneName = "HintMenu";
    static constexpr const char* kLevelEditorSceneName = "LevelEditor";
    static constexpr const char* kSettingsSceneName = "Settings";
    static constexpr const char* kHelpSceneName = "Help";
    static constexpr const char* kCreditsSceneName = "Credits";
    static constexpr const char* kDemoSceneName = "Demo";
    static constexpr const char* kBetatestSceneName = "Betatest";

    /// Clears the in-transition flag, cancels pending transitions and delayed loads, and
    /// replaces all loaded scenes by this one (at the end of the frame).
    static void LoadScene(std::string_view sceneName);
    static void LoadSceneAdditive(std::string_view sceneName);
    /// Minimum duration in seconds of scaled time.
    static void TransitionToScene(std::string_view sceneName, float minimumDuration);
    /// Delay in seconds of scaled time.
    static void LoadSceneAfterDelay(std::string_view sceneName, float delay);
    static bool IsInTransition();
    /// The active scene's name; in a level, the level's own scene.
    static std::string ActiveSceneName();
    /// "LevelCompleteNarrow" on screens wider than twice their height, else "LevelComplete".
    static std::string LevelCompleteSceneName();

private:
    platform::Routine Transition(std::string sceneName, float minimumDuration);
    platform::Routine DelayedLoad(std::string sceneName, float delay);

    std::shared_ptr<platform::AsyncOperation> _pendingLoad;
};

}  // namespace game
