#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/data/BuildMode.h"
#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/demo/BetatestManager.h"
#include "game/demo/DemoMenuManager.h"
#include "game/demo/MobileDemoManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Scene.h"
#include "platform/input/InputModule.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"

using namespace game;
using Record = LevelDynamicData;

namespace {

class DemoModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::MakeTempFolder("quillibar-demo");
        app = std::make_unique<platform::Application>(platform::ApplicationConfig{.echoLog = false});
        platform::DataPaths::SetPersistentDataPath(folder.string());
        platform::DataPaths::SetSettingsPath(folder.string());
        InstallGameModules(*app);
        RegisterGameScenes(*app);
        // Stand-ins for the menus the demo hands over to, where they are not built yet.
        for (const char* name :
             {GameScenesManager::kMainMenuSceneName, GameScenesManager::kWorldSelectionSceneName})
            if (!app->HasScene(name)) app->RegisterScene(name, [](platform::Scene&) {});
        frames = std::make_unique<platform::HeadlessRunner>(*app);
    }
    void TearDown() override {
        frames.reset();
        app.reset();
        std::filesystem::remove_all(folder);
    }
    void Open(const char* scene) {
        GameScenesManager::LoadScene(scene);
        Step(2);
    }
    void Step(int count = 1) { frames->Step(count); }
    platform::ScriptedInput& Input() { return platform::InputModule::Current()->Scripted(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    DemoMenuManager& Demo() { return *platform::FindObjectOfType<DemoMenuManager>(); }
    void SetRecord(int world, int level, const Record& record) {
        Data().SetLevelDynamicDataForCurrentPlayer(world, level, std::make_shared<const Record>(record));
    }
    bool Finished(int world, int level) {
        auto record = Data().LevelDynamicDataForCurrentPlayer(world, level);
        return record && record->IsFinished();
    }
    // Every level of the catalogue holds the prepared record, current and presented.
    void ExpectEveryLevelPrepared(bool objectives) {
        for (int w = 0; w < Data().NumberOfWorlds(); ++w)
            for (int l = 0; l < Data().WorldStaticData(w).NumberOfLevels(); ++l)
                for (auto record : {Data().LevelDynamicDataForCurrentPlayer(w, l),
                                    Data().PresentedLevelDynamicDataForCurrentPlayer(w, l)}) {
                    ASSERT_TRUE(record);
                    EXPECT_TRUE(record->IsFinished()) << w << "-" << l;
                    EXPECT_FLOAT_EQ(record->Progress(), 1.0f);
                    EXPECT_FLOAT_EQ(record->Time(), 100.0f);
                    EXPECT_EQ(record->AllObjectivesCompleted(), objectives) << w << "-" << l;
                    EXPECT_EQ(record->NumberOfCompletedObjectives(), objectives ? 3 : 0);
                }
        EXPECT_TRUE(Data().GameDynamicData().CurrentPlayerData().SpeedUpPickupsHintWasShown());
    }

    std::filesystem::path folder;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::HeadlessRunner> frames;
};

// Training: a key (not a click beside the buttons) starts the first level from fresh progress;
// the key counts once, so a second one in the transition resets nothing more.
TEST_F(DemoModesTest, AnyKeyStartsTheTrainingOnceFromFreshProgress) {
    BuildMode::SetFromName("demo");
    Open(BuildMode::kDemoSceneName);
    ASSERT_EQ(GameScenesManager::ActiveSceneName(), "Demo");
    SetRecord(0, 3, Record(true, 1.0f, true, false, false, 30.0f));

    Input().TouchDown(0, {40, 40});  // the corner of the screen, on no button
    Step();
    Input().TouchUp(0);
    Step(30);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "Demo") << "the pointer is no key";
    EXPECT_TRUE(Finished(0, 3));

    Input().KeyDown(platform::KeyCodeEnum::Space);
    Step();
    Input().KeyUp(platform::KeyCodeEnum::Space);
    EXPECT_TRUE(Demo().Leaving());
    EXPECT_FALSE(Finished(0, 3)) << "training starts from fresh progress";
    SetRecord(0, 3, Record(true, 1.0f, true, false, false, 30.0f));
    Input().KeyDown(platform::KeyCodeEnum::Return);
    Step();
    Input().KeyUp(platform::KeyCodeEnum::Return);
    EXPECT_TRUE(Finished(0, 3)) << "a second key resets nothing";
    Step(40);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "W0L01");
    EXPECT_EQ(MainGameSetup::WorldNum(), 0);
    EXPECT_EQ(MainGameSetup::LevelNum(), 0);
}

// The operator holds the hidden menu's key: the menu opens with its first button selected and
// no training starts; the competition completes every level and starts world 0's level 7.
TEST_F(DemoModesTest, TheHiddenMenuLeadsToTheCompetitionWithEverythingCompleted) {
    Open(BuildMode::kDemoSceneName);
    Input().KeyDown(platform::KeyCodeEnum::Tab);
    Step();
    Input().KeyUp(platform::KeyCodeEnum::Tab);
    Step();
    ASSERT_TRUE(Demo().HiddenMenuShown());
    EXPECT_FALSE(Demo().Leaving());
    platform::GameObject* menu = Demo().HiddenMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->ActiveInHierarchy());
    ASSERT_TRUE(platform::EventSystem::Current()->CurrentSelectedGameObject());
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject()->Name(), "Training");

    // Keys now drive the menu: down to the competition, then Return.
    auto press = [&](platform::KeyCodeEnum key) {
        Input().KeyDown(key);
        Step();
        Input().KeyUp(key);
        Step();
    };
    press(platform::KeyCodeEnum::DownArrow);
    EXPECT_FALSE(Demo().Leaving());
    ASSERT_TRUE(platform::EventSystem::Current()->CurrentSelectedGameObject());
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject()->Name(), "Competition");
    press(platform::KeyCodeEnum::Return);
    EXPECT_TRUE(Demo().Leaving());
    ExpectEveryLevelPrepared(true);
    Step(40);
    // Through the level start, which may show a hint that is due first.
    const std::string scene = GameScenesManager::ActiveSceneName();
    EXPECT_TRUE(scene == Data().LevelStaticData(0, 7).SceneName() ||
                scene == GameScenesManager::kHintMenuSceneName)
        << scene;
    EXPECT_EQ(MainGameSetup::WorldNum(), 0);
    EXPECT_EQ(MainGameSetup::LevelNum(), 7);
}

// The best time shown is the competition level's when it is finished under 90 s (and is kept);
// exactly 90 s is not, and then the kept one shows; with neither the text is off.
TEST_F(DemoModesTest, TheCompetitionBestTimeShowsBelowNinetySecondsOrFromTheStoredOne) {
    Open(BuildMode::kDemoSceneName);
    EXPECT_EQ(DemoMenuManager::PrevBestTime(), std::nullopt);
    EXPECT_EQ(DemoMenuManager::FormatBestTime(5.1f), "05.100");
    SetRecord(0, 7, Record(true, 1.0f, false, false, false, 29.92f));
    EXPECT_EQ(DemoMenuManager::PrevBestTime(), std::optional<float>(29.92f));
    SetRecord(0, 7, Record(true, 1.0f, false, false, false, 90.0f));
    EXPECT_EQ(DemoMenuManager::PrevBestTime(), std::optional<float>(29.92f)) << "the stored time";

    Open(BuildMode::kDemoSceneName);
    platform::Text* text = Demo().PrevBestTimeText();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->Enabled());
    EXPECT_NE(text->GetText().find("29.920"), std::string::npos) << text->GetText();
}

// Four fingers for 1.9 s, lifted, and 1.9 s again do nothing; held past 2 s they bring the phone
// back to "MobileDemo".
TEST_F(DemoModesTest, FourFingersHeldOverTwoSecondsReloadTheMobileDemo) {
    BuildMode::SetFromName("mobiledemo");
    Open(BuildMode::kDemoSceneName);
    ASSERT_TRUE(MobileDemoManager::IsSingletonAvailable());
    GameScenesManager::LoadScene("W0L01");
    Step(2);
    auto hold = [&](int frames) {
        for (int finger = 0; finger < 4; ++finger) Input().TouchDown(finger, {200.0f + 300.0f * finger, 500});
        Step(frames);
        for (int finger = 0; finger < 4; ++finger) Input().TouchUp(finger);
        Step(2);
    };
    hold(95);  // 1.9 s
    hold(95);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "W0L01");
    hold(110);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), BuildMode::kMobileDemoSceneName);
}

// The beta test's choices: unlock all and complete all prepare every level, start from the
// beginning resets, and each goes on to the main menu.
TEST_F(DemoModesTest, TheBetatestPreparesTheProgressAndGoesToTheMainMenu) {
    Open(BuildMode::kBetatestSceneName);
    auto* betatest = platform::FindObjectOfType<BetatestManager>();
    ASSERT_TRUE(betatest);
    betatest->UnlockAllButtonPressed();
    ExpectEveryLevelPrepared(false);
    betatest->StartFromTheBeginningButtonPressed();
    EXPECT_TRUE(Finished(0, 0)) << "only the first choice counts";
    Step(40);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), GameScenesManager::kMainMenuSceneName);

    Open(BuildMode::kBetatestSceneName);
    platform::FindObjectOfType<BetatestManager>()->CompleteAllButtonPressed();
    ExpectEveryLevelPrepared(true);
    Open(BuildMode::kBetatestSceneName);
    platform::FindObjectOfType<BetatestManager>()->StartFromTheBeginningButtonPressed();
    EXPECT_FALSE(Finished(0, 0));
}

}  // namespace
