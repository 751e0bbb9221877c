/*
 * Puts the game's platform modules and its scene builders on an Application. RegisterGameScenes
 * first adds the fixed scenes and the templates, then, when a GameDataManager exists, connects the
 * score reporting and adds one scene for each catalogue level that has a file. A level's file is
 * read when its scene is built, not at registration, and one that cannot be read sends the player
 * back to the level selection. RegisterLevelScene needs no file: its builder owns the level
 * description.
 */
#include "scenes/GameScenes.h"

#include "game/bestrun/BestRuns.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/gameplay/GameLayers.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFileReader.h"
#include "game/menus/MainGameSceneLoader.h"
#include "game/services/TavrinHelper.h"
#include "game/ui/LeaderboardsManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/Resources.h"
#include "scenes/DemoScenes.h"
#include "scenes/GamesServiceCatalogue.h"
#include "scenes/HintMenuScene.h"
#include "scenes/LeaderboardViews.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/LevelPanelTemplates.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/PauseMenuTemplate.h"
#include "scenes/TutorialScene.h"
#include "scenes/UIGalleryScene.h"

namespace game {

namespace {

// A level's own scene: its content, then its tutorial when it has one.
void BuildLevelScene(const LevelDescription& level, platform::Scene& scene) {
    LevelBuilder::Build(level, scene);
    BuildTutorial(level, scene);
}

// Either of two steps can fail, finding the file or reading it. Both log an error, leave this
// scene without content and ask for the level selection.
void BuildLevelFromFile(const std::string& sceneName, platform::Scene& scene) {
    std::optional<std::string> path = platform::Resources::ResolvePath("levels/" + sceneName);
    // A level that cannot be built sends the player back to the level selection, which says so.
    auto backToSelection = [&sceneName] {
        // The notice is set before the load is requested, so it is in place by the time the
        // selection scene is built.
        MainGameSceneLoader::SetLoadFailureNotice(sceneName);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
    };
    // Registration checked that the file exists, but it is looked up again at each load and may be
    // gone by then.
    if (!path) {
        platform::Log::Error("[LevelLoader] No level file for scene " + sceneName);
        backToSelection();
        return;
    }
    LevelFileReader::Result read = LevelFileReader::ReadFile(*path);
    // Logged before the result is checked, so the warnings of a failed read appear too. Warnings
    // alone do not stop the level from being built.
    for (const std::string& warning : read.warnings) platform::Log::Warning("[LevelLoader] " + warning);
    if (!read.level) {
        platform::Log::Error("[LevelLoader] " + read.error);
        backToSelection();
        return;
    }
    BuildLevelScene(*read.level, scene);
}

}  // namespace

void InstallGameModules(platform::Application& app, std::unique_ptr<platform::RenderBackend> backend) {
    // The collision matrix goes straight onto the world that Install returns, so the layer rules
    // hold before a scene adds its first body.
    GameLayers::ApplyCollisionMatrix(platform::PhysicsWorld::Install(app));
    platform::InputModule::Install(app);
    platform::RenderModule::Install(app, std::move(backend));
    platform::AudioModule::Install(app);
}

void RegisterGameScenes(platform::Application& app) {
    app.RegisterScene(GameScenesManager::kMainGameSceneName, &BuildMainScene);
    app.RegisterScene(GameScenesManager::kLevelCompleteSceneName,
                      [](platform::Scene& scene) { BuildLevelCompleteScene(scene, false); });
    app.RegisterScene(GameScenesManager::kLevelCompleteNarrowSceneName,
                      [](platform::Scene& scene) { BuildLevelCompleteScene(scene, true); });
    app.RegisterScene(GameScenesManager::kLevelSelectionSceneName, &BuildLevelSelectionScene);
    app.RegisterScene(GameScenesManager::kHintMenuSceneName, &BuildHintMenuScene);
    // Statics gives the application's own Templates instance, the same one that receives the pause
    // menu below.
    RegisterLevelPanelTemplates(app.Statics<platform::Templates>());
    RegisterMenuScenes(app);
    RegisterPauseMenuTemplate(app.Statics<platform::Templates>());
    RegisterUIGalleryScene(app);
    RegisterDemoScenes(app);
    RegisterLevelEditorScene(app);
    RunTavrinStartupHooks();
    BestRuns::Install(app);
    GameDataManager* data = GameDataManager::Instance();
    // Without a data manager the scenes and templates above stay registered, but there is no score
    // reporter, no leaderboard description and no level scene from the catalogue.
    if (!data) return;
    // Best times re-reported after a cloud copy arrives go to the same leaderboards as finishes.
    data->SetScoreReporter([](const std::string& leaderboardId, int score) {
        // The manager is looked up at each report, not once here, so it may be created later or be
        // replaced. A score reported while there is none is dropped.
        if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance())
            leaderboards->ReportScore(leaderboardId, score);
    });
    DescribeGameToGamesService(data->GameStaticData());
    RegisterLevelPanelLeaderboards();
    for (const WorldStaticData& world : data->GameStaticData().Worlds())
        for (const LevelStaticData& level : world.Levels()) {
            // A level without a file gets no scene here. The name is captured by value because
            // this variable ends with the loop's pass, while the builder runs much later.
            std::string sceneName = level.SceneName();
            if (platform::Resources::Exists("levels/" + sceneName))
                app.RegisterScene(
                    sceneName, [sceneName](platform::Scene& scene) { BuildLevelFromFile(sceneName, scene); });
        }
}

void RegisterLevelScene(platform::Application& app, LevelDescription level) {
    // Copied before the call below, which moves `level` into the lambda. The order of a call's
    // arguments is not fixed, so reading `level.scene` there could find it already moved from.
    std::string sceneName = level.scene;
    // The lambda owns the description and only reads it, so the scene can be built again on every
    // load.
    app.RegisterScene(sceneName,
                      [level = std::move(level)](platform::Scene& scene) { BuildLevelScene(level, scene); });
}

}  // namespace game
