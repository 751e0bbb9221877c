#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/PauseManager.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelFileReader.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/PauseMenuManager.h"
#include "game/ui/PauseObjective.h"
#include "game/util/TweenPosition.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "scenes/GameScenes.h"

using namespace game;
using State = GameplayManager::GameStateEnum;

namespace {

// A long flat run with three coins and two crystals, the first coin and crystal early on.
constexpr const char* kLevel = R"({ "format": 1, "scene": "PauseLevel", "playerStart": [0, 1],
  "finish": { "pos": [200, 3], "size": [1, 6] },
  "objects": [ { "type": "ground", "tag": "BlueGround", "pos": [100, 0.5], "size": [210, 1] },
    { "type": "coin", "pos": [3, 1.5] }, { "type": "crystal", "pos": [5, 1.5] },
    { "type": "coin", "pos": [150, 1.5] }, { "type": "coin", "pos": [160, 1.5] },
    { "type": "crystal", "pos": [170, 1.5] } ] })";

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quillibar-pause-" + std::to_string(getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataDir = folder.string();
    }
    void TearDown() override {
        attempt.reset();
        std::filesystem::remove_all(folder);
    }
    void Begin(const std::string& text = kLevel) {
        auto read = LevelFileReader::ReadText(text, "PauseLevel.json");
        ASSERT_TRUE(read.level) << read.error;
        attempt = std::make_unique<AttemptRunner>(options, *read.level);
        ASSERT_TRUE(attempt->Begin()) << attempt->Error();
        frames = std::make_unique<platform::HeadlessRunner>(attempt->App());
    }
    void Step(int count = 1) { frames->Step(count); }
    State GameState() { return GameplayManager::Instance()->GameState(); }
    HUDManager& Hud() { return *CoreManagers::Instance()->GetHUDManager(); }
    PauseManager& Pause() { return *CoreManagers::Instance()->GetPauseManager(); }
    PauseMenuManager* Menu() { return Pause().GetPauseMenuManager(); }
    platform::ScriptedInput& Input() { return platform::InputModule::Current()->Scripted(); }
    void Key(platform::KeyCodeEnum key) {
        Input().KeyDown(key);
        Step();
        Input().KeyUp(key);
        Step();
    }
    void Tap(platform::Vector2 at, int finger = 3) {
        Input().TouchDown(finger, at);
        Step();
        Input().TouchUp(finger);
        Step(2);
    }
    int MenuCopies() {
        int copies = 0;
        for (platform::Transform* child : Pause().GetTransform().Children())
            copies += child->GetGameObject().Name() == "PauseMenu(Clone)";
        return copies;
    }
    static platform::Vector2 Centre(const platform::Component& element) {
        const platform::Rect r =
            element.GetGameObject().GetComponent<platform::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    float RunnerX() { return MainGameParts::Instance()->PlayerRigidbody2D()->Position().x; }

    std::filesystem::path folder;
    AttemptRunner::Options options;
    std::unique_ptr<AttemptRunner> attempt;
    std::unique_ptr<platform::HeadlessRunner> frames;
};

// The pause button opens the menu over a frozen level: the attempt's counts, the no-switch
// objective locked, Continue selected for a pad; continuing counts 1.2 s of real time down with
// the game still frozen; a second pause shows the same menu again.
TEST_F(PauseMenuTest, PausingShowsTheCountsAndResumingCountsDownOnRealTime) {
    Begin();
    Step(60);  // past the first coin and crystal
    Hud().PauseButtonWasPressed();
    ASSERT_EQ(GameState(), State::Paused);
    Pause().PauseGame();  // a second call changes nothing
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(MenuCopies(), 1);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Hud().HideAll());
    EXPECT_EQ(MainGameParts::Instance()->GameCameraTweenPosition()->TargetPos().z, 2.0f);
    EXPECT_EQ(Menu()->Objective(0)->DetailText()->GetText(), "1<size=30> / 3</size>");
    EXPECT_EQ(Menu()->Objective(1)->DetailText()->GetText(), "1<size=30> / 2</size>");
    EXPECT_TRUE(Menu()->Objective(2)->LockImage()->Enabled());
    EXPECT_FALSE(Menu()->Objective(0)->CheckmarkImage()->Enabled());
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(),
              &Menu()->ContinueButton()->GetGameObject());

    Step(30);
    const float x = RunnerX();
    Menu()->ContinueButtonPressed();
    ASSERT_EQ(GameState(), State::Resuming);
    platform::Image* countdown = Hud().PauseResumeImage();
    Step(30);  // 0.6 s of the 1.2 s
    EXPECT_TRUE(countdown->Enabled());
    EXPECT_NEAR(countdown->FillAmount(), 0.5f, 0.03f);
    EXPECT_NEAR(countdown->GetColor().a, 0.5f, 0.02f);
    EXPECT_EQ(RunnerX(), x) << "frozen through the countdown";
    Step(31);
    EXPECT_EQ(GameState(), State::Playing);
    EXPECT_FALSE(countdown->Enabled());
    EXPECT_FALSE(Menu()->MenuShown());
    Step(5);
    EXPECT_GT(RunnerX(), x);

    Hud().PauseButtonWasPressed();
    EXPECT_EQ(GameState(), State::Paused);
    EXPECT_EQ(MenuCopies(), 1);
    EXPECT_TRUE(Menu()->MenuShown());
}

// Presses in the first half second after the menu opened are dropped (a double tap on the
// pause button must not restart the level); after it they count.
TEST_F(PauseMenuTest, PressesWithinHalfASecondOfOpeningAreIgnored) {
    Begin();
    Step(10);
    Hud().PauseButtonWasPressed();
    Step(20);  // 0.4 s
    Menu()->RestartButtonPressed();
    Menu()->ContinueButtonPressed();
    EXPECT_EQ(GameState(), State::Paused);
    Step(6);
    Menu()->ContinueButtonPressed();
    EXPECT_EQ(GameState(), State::Resuming);
}

// Once restart (or home) is chosen the level is leaving: no key, button or second choice does
// anything more.
TEST_F(PauseMenuTest, AfterRestartIsChosenThePauseKeysAndButtonsDoNothing) {
    Begin();
    int restarts = 0, continues = 0;
    auto restartCount = Pause().RestartButtonPressedEvent.Subscribe([&] { ++restarts; });
    auto continueCount = Pause().ContinueButtonPressedEvent.Subscribe([&] { ++continues; });
    Step(10);
    Key(platform::KeyCodeEnum::Escape);
    ASSERT_EQ(GameState(), State::Paused);
    Step(30);
    Key(platform::KeyCodeEnum::R);
    ASSERT_EQ(GameState(), State::OutTransition);
    Key(platform::KeyCodeEnum::R);
    Key(platform::KeyCodeEnum::P);
    Menu()->ContinueButtonPressed();
    Menu()->HomeButtonPressed();
    Hud().PauseButtonWasPressed();
    EXPECT_EQ(GameState(), State::OutTransition);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(continues, 0);
}

// The game going to the background while the countdown runs stops it and brings the menu back:
// play never resumes unseen.
TEST_F(PauseMenuTest, BackgroundingDuringTheCountdownShowsTheMenuAgain) {
    Begin();
    Step(10);
    Hud().PauseButtonWasPressed();
    Step(30);
    Menu()->ContinueButtonPressed();
    Step(20);
    ASSERT_EQ(GameState(), State::Resuming);
    attempt->App().SetPaused(true);
    EXPECT_EQ(GameState(), State::Paused);
    EXPECT_TRUE(Menu()->MenuShown());
    Step(2);
    EXPECT_FALSE(Hud().PauseResumeImage()->Enabled());
    attempt->App().SetPaused(false);
    Step(100);
    EXPECT_EQ(GameState(), State::Paused);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    Menu()->ContinueButtonPressed();
    Step(62);
    EXPECT_EQ(GameState(), State::Playing);
}

// Fingers that come down on the pause button belong to the interface: with either setting of
// the flip (so the button sits in the switch half or the jump half) a tap there pauses and
// neither jumps nor switches, even when the finger slides into the play area.
TEST_F(PauseMenuTest, ATouchOnThePauseButtonNeverJumpsOrSwitches) {
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "not flipped");
        Begin();
        LocalSettings::SetFlipControls(flip);
        Step(10);
        int switches = 0;
        auto counted =
            GameControlsManager::Instance()->SwitchButtonWasPressedEvent.Subscribe([&] { ++switches; });
        const platform::Vector2 button = Centre(*Hud().PauseButton());
        Input().TouchDown(3, button);
        Step();
        EXPECT_FALSE(GameControlsManager::Instance()->JumpButtonIsActive());
        Input().TouchMove(3, {button.x + 300, button.y - 300});
        Step();
        EXPECT_FALSE(GameControlsManager::Instance()->JumpButtonIsActive());
        Input().TouchMove(3, button);
        Step();
        Input().TouchUp(3);
        Step(2);
        EXPECT_EQ(switches, 0);
        EXPECT_EQ(GameState(), State::Paused);
        attempt.reset();
    }
}

// P, Escape or a pad's Start press the real buttons; in the menu the arrows and the pad move
// the selection from Continue and Return submits it.
TEST_F(PauseMenuTest, KeysAndAPadDriveThePauseAndTheMenu) {
    Begin();
    Step(10);
    Input().ControllerButtonDown(platform::ControllerButtonEnum::Start);
    Step();
    Input().ControllerButtonUp(platform::ControllerButtonEnum::Start);
    Step();
    ASSERT_EQ(GameState(), State::Paused);
    Step(30);
    Key(platform::KeyCodeEnum::P);
    ASSERT_EQ(GameState(), State::Resuming);
    Step(62);
    ASSERT_EQ(GameState(), State::Playing);
    Key(platform::KeyCodeEnum::P);
    EXPECT_EQ(GameState(), State::Playing) << "the bar is still sliding back in";
    Step(15);

    Key(platform::KeyCodeEnum::P);
    ASSERT_EQ(GameState(), State::Paused);
    Step(30);
    Key(platform::KeyCodeEnum::LeftArrow);
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(),
              &Menu()->RestartButton()->GetGameObject());
    Key(platform::KeyCodeEnum::LeftArrow);
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(),
              &Menu()->HomeButton()->GetGameObject());
    Key(platform::KeyCodeEnum::Return);
    EXPECT_EQ(GameState(), State::OutTransition);
}

// Home leads to the level list, which waits for a choice: it never starts a level by itself.
TEST_F(PauseMenuTest, HomeGoesToTheLevelListWhichStartsNothing) {
    Begin();
    Step(10);
    Hud().PauseButtonWasPressed();
    Step(30);
    // Taps land on the buttons where the player sees them.
    Tap(Centre(*Menu()->HomeButton()));
    ASSERT_EQ(GameState(), State::OutTransition);
    frames->RunUntil(
        [] { return GameScenesManager::ActiveSceneName() == GameScenesManager::kLevelSelectionSceneName; },
        100);
    ASSERT_EQ(GameScenesManager::ActiveSceneName(), GameScenesManager::kLevelSelectionSceneName);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    Step(300);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), GameScenesManager::kLevelSelectionSceneName);
    EXPECT_EQ(GameplayManager::Instance(), nullptr);
}

// A completed objective shows its check mark without a count; an objective that can be tried
// shows no lock; a tutorial level's menu shows its note instead of the objectives.
TEST_F(PauseMenuTest, TheMenuShowsWhatTheProgressHoldsAndTutorialsTheirNote) {
    Begin();
    GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
        0, 0, std::make_shared<LevelDynamicData>(true, 1.0f, true, true, false, 30.0f));
    Step(10);
    Hud().PauseButtonWasPressed();
    EXPECT_TRUE(Menu()->Objective(0)->CheckmarkImage()->Enabled());
    EXPECT_FALSE(Menu()->Objective(0)->DetailText()->Enabled());
    EXPECT_TRUE(Menu()->Objective(1)->CheckmarkImage()->Enabled());
    EXPECT_FALSE(Menu()->Objective(2)->LockImage()->Enabled());
    EXPECT_FALSE(Menu()->Objective(2)->CheckmarkImage()->Enabled());
    const platform::Animator* animator = Menu()->GetGameObject().GetComponent<platform::Animator>();
    Step(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Objectives"));
    attempt.reset();

    AttemptRunner tutorial(options, 0, 0);  // the first level of the catalogue is a tutorial
    ASSERT_TRUE(tutorial.Begin()) << tutorial.Error();
    for (int i = 0; i < 10; ++i) tutorial.StepFrame();
    CoreManagers::Instance()->GetHUDManager()->PauseButtonWasPressed();
    platform::HeadlessRunner(tutorial.App()).Step(20);
    const PauseMenuManager* menu = CoreManagers::Instance()->GetPauseManager()->GetPauseMenuManager();
    // Named as the level panels name it.
    EXPECT_EQ(menu->LevelNameText()->GetText(),
              "I - 1  \xC2\xB7  " + VXLocalization::LocalizationManager::LocalizedString("LevelName1-1"));
    EXPECT_TRUE(
        menu->GetGameObject().GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(1).IsName(
            "TutorialNote"));
}

// Without its menu a pause could never end, so a main game scene without the menu's template
// is not built at all: the level does not start.
TEST(PauseMenuTemplateTest, WithoutTheMenuTemplateTheMainSceneIsNotBuilt) {
    platform::Application app(platform::ApplicationConfig{.echoLog = false});
    InstallGameModules(app);
    app.RegisterScene(GameScenesManager::kMainGameSceneName, &BuildMainScene);
    GameScenesManager::LoadScene(GameScenesManager::kMainGameSceneName);
    EXPECT_EQ(GameplayManager::Instance(), nullptr);
    EXPECT_EQ(CoreManagers::Instance(), nullptr);
    EXPECT_TRUE(app.ActiveScene()->RootObjects().empty());
}

}  // namespace
