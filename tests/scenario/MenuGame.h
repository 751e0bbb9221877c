/*
 * Gives a test a data folder and a game running on it, with elements addressed by name. The folder
 * is separate from the game so that one test can start several games in turn on the same data and
 * check what a restart reads back. Declare the folder first: locals are destroyed in reverse
 * order, so the game ends and its writes are flushed before the folder is removed.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/GameScenesManager.h"
#include "game/localization/LocalizationManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/GameScenes.h"

namespace game::testing {

/// A fresh folder of this test's own, removed by the destructor.
class TestFolder {
public:
    explicit TestFolder(const std::string& tag) {
        // The test info is null outside a running test, so create this only inside one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps tests running in parallel processes apart; the tag separates
        // folders within one test.
        path = std::filesystem::temp_directory_path() /
               ("quillibar-" + tag + "-" + std::to_string(getpid()) + "-" + info->name());
        // Empties a folder of the same name left by an earlier run, so the test starts without
        // stored data.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

/// The whole game headless, as the window runs it, on a data folder: every scene registered,
/// starting at `startScene`; scripted fingers, keys and pad buttons through the real input path.
class MenuGame {
public:
    MenuGame(const std::filesystem::path& folder, const std::string& startScene, int width = 1920,
             int height = 1080, std::optional<VXLocalization::LanguageCode> language = std::nullopt) {
        app = std::make_unique<platform::Application>(
            platform::ApplicationConfig{.screenWidth = width, .screenHeight = height});
        // Chosen before the modules and scenes are set up. Without a language, this constructor
        // leaves the override as it is.
        if (language) VXLocalization::LocalizationManager::SetLanguageOverride(*language);
        platform::DataPaths::SetPersistentDataPath(folder.string());
        platform::DataPaths::SetSettingsPath(folder.string());
        InstallGameModules(*app);
        RegisterGameScenes(*app);
        runner = std::make_unique<platform::HeadlessRunner>(*app);
        // Returning before any scene or frame lets a test install its own services first and then
        // call Load.
        if (startScene.empty()) return;  // the test loads one itself
        GameScenesManager::LoadScene(startScene);
        runner->Step(1);
    }
    ~MenuGame() {
        // Waits for queued writes, so that the next game on this folder reads them and none
        // arrives after its removal. The runner then goes before the application it refers to.
        platform::BackgroundWriter::Current().Flush();
        runner.reset();
        app.reset();
    }

    void Load(const std::string& scene) {
        GameScenesManager::LoadScene(scene);
        runner->Step(1);
    }
    std::string Scene() const { return GameScenesManager::ActiveSceneName(); }
    void Seconds(double seconds) { runner->RunFor(seconds); }
    void Frames(int frames) { runner->Step(frames); }
    /// Runs until the active scene is `name`, at most `seconds`; whether it came.
    bool WaitForScene(const std::string& name, double seconds = 5.0) {
        // The limit in frames assumes 0.02 s each: 5 s gives 250, and the added one makes 251, so
        // rounding down cannot cut the wait short.
        return runner->RunUntil([&] { return Scene() == name; }, static_cast<int>(seconds / 0.02) + 1);
    }
    platform::ScriptedInput& Input() { return platform::InputModule::Current()->Scripted(); }

    /// The active selectable named `name`, or null.
    static platform::Selectable* Find(const std::string& name) {
        // Null also stands for a selectable that exists but is hidden or disabled, which is how
        // tests tell that a dialogue is closed. With duplicate names the first active one wins.
        for (platform::Selectable* s : platform::FindObjectsOfType<platform::Selectable>())
            if (s->GetGameObject().Name() == name && s->IsActiveAndEnabled()) return s;
        return nullptr;
    }
    /// A finger on the element and off again.
    void Tap(const std::string& name) {
        platform::Selectable* target = Find(name);
        // A failed assertion leaves only this method; the calling test goes on without the tap.
        ASSERT_NE(target, nullptr) << name;
        const platform::Vector2 at =
            target->GetGameObject().GetComponent<platform::RectTransform>()->ScreenPoint();
        Input().TouchDown(0, at);
        // This frame runs with the finger down, before the release is sent.
        Frames(1);
        Input().TouchUp(0);
        Frames(2);
    }
    void Key(platform::KeyCodeEnum key) {
        Input().KeyDown(key);
        Frames(1);
        Input().KeyUp(key);
        Frames(1);
    }
    void Pad(platform::ControllerButtonEnum button) {
        Input().ControllerButtonDown(button);
        Frames(1);
        Input().ControllerButtonUp(button);
        Frames(1);
    }
    static std::string Selected() {
        // No event system and no selection both give an empty string, so tests can compare names
        // without a null check.
        platform::EventSystem* events = platform::EventSystem::Current();
        platform::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
        return selected ? selected->Name() : std::string();
    }

    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::HeadlessRunner> runner;
};

}  // namespace game::testing
