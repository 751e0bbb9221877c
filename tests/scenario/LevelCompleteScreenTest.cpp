#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/level/LevelFileReader.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/HintMenuManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/MedalView.h"
#include "game/menus/TimeText.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/input/InputModule.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

using namespace game;

namespace {

// A flat run through a coin and a crystal into the finish.
constexpr const char* kLevel = R"({ "format": 1, "scene": "Flow", "playerStart": [0, 1],
  "finish": { "pos": [30, 3], "size": [1, 6] },
  "objects": [ { "type": "ground", "tag": "BlueGround", "pos": [20, 0.5], "size": [44, 1] },
               { "type": "coin", "pos": [8, 1.5] }, { "type": "crystal", "pos": [12, 1.5] } ] })";

class LevelCompleteScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::MakeTempFolder("quillibar-complete");
        options.dataDir = folder.string();
        auto read = LevelFileReader::ReadText(kLevel, "Flow.json");
        ASSERT_TRUE(read.level) << read.error;
        attempt = std::make_unique<AttemptRunner>(options, *read.level);
        ASSERT_TRUE(attempt->Begin()) << attempt->Error();
        result = attempt->Run();
        ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
        runner = std::make_unique<platform::HeadlessRunner>(attempt->App());
        ASSERT_TRUE(
            runner->RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 600));
        controller = platform::FindObjectOfType<LevelCompleteController>();
        runner->Step(1);  // its first frame: the sequence starts
    }
    void TearDown() override {
        runner.reset();
        attempt.reset();
        std::filesystem::remove_all(folder);
    }

    const LevelCompleteController::Parts& Parts() { return controller->GetParts(); }
    // The object at a path of names below the screen's animator object.
    platform::Transform* Find(std::string path) {
        platform::Transform* at = &Parts().animator->GetGameObject().GetTransform();
        for (std::size_t start = 0; at && start <= path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            at = at->Find(path.substr(start, end - start).c_str());
            start = end + 1;
        }
        return at;
    }
    bool Active(const char* path) {
        platform::Transform* found = Find(path);
        return found && found->GetGameObject().ActiveInHierarchy();
    }
    void Seconds(double seconds) { runner->RunFor(seconds); }
    void Tap(const char* path) {
        platform::Transform* found = Find(path);
        ASSERT_NE(found, nullptr) << path;
        const platform::Vector2 at =
            found->GetGameObject().GetComponent<platform::RectTransform>()->ScreenPoint();
        platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
        fingers.TouchDown(0, at);
        runner->Step(1);
        fingers.TouchUp(0);
        runner->Step(2);
    }

    std::filesystem::path folder;
    AttemptRunner::Options options;
    std::unique_ptr<AttemptRunner> attempt;
    std::unique_ptr<platform::HeadlessRunner> runner;
    AttemptResult result;
    platform::Ref<LevelCompleteController> controller;
};

// A first finish with every pickup: the time, no difference, the level's name and number, the
// medals; then the objectives, the two tokens, the no-switch lock opening, fireworks and the
// buttons, in that order and at their times.
TEST_F(LevelCompleteScreenTest, AFirstFinishPlaysTheWholeSequence) {
    ASSERT_TRUE(controller);
    const LevelStaticData& level = GameDataManager::Instance()->LevelStaticData(0, 0);
    EXPECT_EQ(Parts().timeText->GetText(), TimeStringFromTime(result.time, false));
    EXPECT_EQ(Parts().differenceText->GetText(), "");
    EXPECT_EQ(Parts().levelNumText->GetText(), "I - 1");
    EXPECT_EQ(Parts().levelNameText->GetText(),
              VXLocalization::LocalizationManager::LocalizedString("LevelName" + level.LevelID()));
    EXPECT_EQ(Parts().medal->MedalType(), level.MedalTypeForTime(result.time));
    EXPECT_EQ(Parts().yourBestTimeText->GetText(), TimeStringFromTime(result.time, false));
    platform::Animator& animator = *Parts().animator;
    EXPECT_FALSE(animator.GetBool("ShowObjectives"));
    EXPECT_FALSE(Parts().fireworks->ActiveSelf());
    EXPECT_FALSE(Active("Card/Buttons"));

    Seconds(0.6);
    EXPECT_TRUE(animator.GetBool("ShowObjectives"));
    // 0.5 + 1.1 s: the coin token drops, 0.5 s later the crystal token, 0.5 s later the lock
    // opens, and 1 s after that the fireworks and the buttons come.
    Seconds(1.1);
    EXPECT_FALSE(Parts().fireworks->ActiveSelf());
    Seconds(1.8);
    EXPECT_FALSE(Parts().fireworks->ActiveSelf());
    Seconds(0.3);
    EXPECT_TRUE(Parts().fireworks->ActiveSelf());
    Seconds(0.5);
    EXPECT_TRUE(Active("Card/Buttons"));
    EXPECT_FALSE(animator.GetBool("ShowLeaderboardLoading"));
    // The dropped tokens hide their objectives' icons, which would peek out above them.
    int circles = 0;
    for (platform::Transform* circle : Find("Card/Objectives")->Children()) {
        const auto* icon = circle->Find("Icon")->GetGameObject().GetComponent<platform::CanvasGroup>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Alpha(), circles < 2 ? 0.0f : 1.0f) << "circle " << circles;
        ++circles;
    }
    EXPECT_EQ(circles, 3);
}

// Continue opens the level selection at the finished level, moving up; Restart plays it again.
TEST_F(LevelCompleteScreenTest, ContinueAndRestart) {
    ASSERT_TRUE(controller);
    Seconds(4.5);
    ASSERT_TRUE(Active("Card/Buttons"));
    Tap("Card/Buttons/ContinueButton");
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::MoveUp);
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 0);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 0);
    EXPECT_TRUE(LevelSelectionSetup::GoToNextLevel());
    Tap("Card/Buttons/RestartButton");  // ignored while leaving
    Seconds(1.0);
    EXPECT_FALSE(controller);
    EXPECT_FALSE(LevelCompleteSetup::IsSet()) << "the hand-over is cleared with the screen";
}

// Restart plays the level again; this finish earned the first objectives, so the speed-up hint
// comes first, once.
TEST_F(LevelCompleteScreenTest, RestartPlaysTheLevelAgainAfterADueHint) {
    ASSERT_TRUE(controller);
    Seconds(4.5);
    Tap("Card/Buttons/RestartButton");
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    ASSERT_TRUE(
        runner->RunUntil([] { return platform::FindObjectOfType<HintMenuManager>() != nullptr; }, 200));
    EXPECT_EQ(HintMenuSetup::Hint(), HintsManager::HintsEnum::SpeedUpPickups);
    EXPECT_EQ(HintMenuSetup::NextSceneName(), "Flow");
    EXPECT_FALSE(controller);
    runner->Step(30);
    // OK is the hint's only way on, so the back key takes it too.
    platform::ScriptedInput& keys = platform::InputModule::Current()->Scripted();
    keys.KeyDown(platform::KeyCodeEnum::Escape);
    runner->Step(1);
    keys.KeyUp(platform::KeyCodeEnum::Escape);
    ASSERT_TRUE(runner->RunUntil([] { return GameplayManager::Instance() != nullptr; }, 200));
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "Flow");
}

}  // namespace
