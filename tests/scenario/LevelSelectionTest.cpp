#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MenuApp.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/level/Replay.h"
#include "game/menus/HintMenuManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelPanelFinished.h"
#include "game/menus/LevelPanelLocked.h"
#include "game/menus/LevelPanelUnfinished.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/QuillibarCountController.h"
#include "game/menus/SimpleAlertController.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/ui/ScrollPagination.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

using namespace game;
using menutest::FindInBranch;
using menutest::MenuApp;
using State = LevelPanel::LevelStateEnum;

namespace {

std::shared_ptr<const LevelDynamicData> Record(bool finished, float progress, bool coins, bool crystals,
                                               bool noSwitch, float time) {
    return std::make_shared<const LevelDynamicData>(finished, progress, coins, crystals, noSwitch, time);
}

class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu = std::make_unique<MenuApp>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Writes both the current and the presented record of a level of world 0.
    void Both(int level, std::shared_ptr<const LevelDynamicData> record) {
        menu->Data().SetLevelDynamicDataForCurrentPlayer(0, level, record);
        menu->Data().SetPresentedLevelDynamicDataForCurrentPlayer(0, level, record);
    }
    void Open(int levelNum,
              LevelSelectionSetup::IntroAnimationType intro = LevelSelectionSetup::IntroAnimationType::None) {
        LevelSelectionSetup::Setup(intro, 0, levelNum, false);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        manager = platform::FindObjectOfType<LevelSelectionManager>();
        ASSERT_TRUE(manager);
    }
    bool WaitForInput(int frames = 400) {
        return menu->RunUntil([this] { return manager && manager->InputOn(); }, frames);
    }
    LevelPanel& Panel(int level) { return *manager->LevelPanels().at(static_cast<std::size_t>(level)).Get(); }
    platform::GameObject& PlayButton(int level) {
        return *FindInBranch(Panel(level).GetTransform(), "PlayButton");
    }
    int Count() { return manager->GetParts().quillibarCountController->Count(); }
    int Page() { return manager->GetParts().scrollPagination->CurrentPage(); }

    std::unique_ptr<MenuApp> menu;
    platform::Ref<LevelSelectionManager> manager;
};

// A first finish shown on the next visit: the page opens on the level, its ring fills, the
// finished look comes, the objectives pop in order (coins, crystals) with the count stepping up,
// then the row scrolls to the level that opened and unlocks it; only then does input come back,
// and every shown change is in the presented records. A second visit shows nothing again.
TEST_F(LevelSelectionTest, AFirstFinishIsShownOnceInOrder) {
    Both(0, Record(true, 1, false, false, false, 20));
    Both(1, Record(true, 1, false, false, false, 25));
    menu->Data().SetLevelDynamicDataForCurrentPlayer(0, 2, Record(true, 1, true, true, false, 31.5f));
    Open(0);
    menu->Step();
    EXPECT_FALSE(manager->InputOn());
    EXPECT_EQ(Page(), 2) << "opens on the level that changed, not on the one asked for";
    ASSERT_NE(Panel(2).Unfinished(), nullptr);
    EXPECT_EQ(Panel(3).LevelState(), State::Locked);
    EXPECT_EQ(Count(), 0);

    menu->Seconds(0.24);  // halfway through the fill (0.5 s for a whole ring)
    const float halfway = Panel(2).Unfinished()->Progress();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    std::vector<int> counts;
    std::vector<bool> coinsFirst;
    const bool opened = menu->RunUntil(
        [&] {
            if (counts.empty() || counts.back() != Count()) {
                counts.push_back(Count());
                auto presented = menu->Data().PresentedLevelDynamicDataForCurrentPlayer(0, 2);
                coinsFirst.push_back(presented->Objective(LevelDynamicData::ObjectiveEnum::Coins));
            }
            return manager->InputOn();
        },
        400);
    ASSERT_TRUE(opened);
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(coinsFirst, (std::vector<bool>{false, true, true})) << "coins pop before crystals";
    ASSERT_NE(Panel(2).Finished(), nullptr);
    EXPECT_EQ(Panel(2).Finished()->GetGameObject().Name(), "FinishedLevel");
    EXPECT_EQ(Page(), 3) << "scrolled to the level that opened";
    ASSERT_NE(Panel(3).Unfinished(), nullptr);
    EXPECT_TRUE(menu->Data().PresentedLevelDynamicDataForCurrentPlayer(0, 2)->Equals(
        menu->Data().LevelDynamicDataForCurrentPlayer(0, 2).get()));

    Open(1);
    menu->Step();
    EXPECT_TRUE(manager->InputOn()) << "nothing left to show";
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Panel(3).LevelState(), State::Unfinished);
    EXPECT_EQ(Count(), 2);
}

// The looks of the four states as the panels are set up, with the numbers they show.
TEST_F(LevelSelectionTest, PanelsShowTheirStatesNumbersAndTimes) {
    Both(0, Record(true, 1, false, false, false, 20));
    Both(1, Record(true, 1, false, false, false, 21));
    Both(2, Record(true, 1, true, false, false, 83.25f));
    Both(3, Record(false, 0.4f, false, false, false, 0));
    Open(0);
    menu->Step();
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Panel(0).LevelState(), State::Finished);
    EXPECT_EQ(Panel(0).Finished(), nullptr) << "a tutorial shows its own finished look";
    EXPECT_NE(FindInBranch(Panel(0).GetTransform(), "FinishedTutorial"), nullptr);
    EXPECT_NE(FindInBranch(Panel(1).GetTransform(), "Tutorial"), nullptr);
    EXPECT_EQ(Panel(2).LevelState(), State::Finished);
    ASSERT_NE(Panel(2).Finished(), nullptr);
    auto* time = FindInBranch(Panel(2).Finished()->GetTransform(), "Time")->GetComponent<platform::Text>();
    EXPECT_EQ(time->GetText(), "1:23.250");
    auto* number = FindInBranch(Panel(2).GetTransform(), "Number")->GetComponent<platform::Text>();
    EXPECT_EQ(number->GetText(), "I - 3");
    EXPECT_EQ(FindInBranch(Panel(2).GetTransform(), "Tutorial"), nullptr) << "no tutorial marker";
    EXPECT_EQ(Panel(3).LevelState(), State::Unfinished);
    ASSERT_NE(Panel(3).Unfinished(), nullptr);
    EXPECT_FLOAT_EQ(Panel(3).Unfinished()->Progress(), 0.4f);
    // Level 1-5 needs three completed objectives: the quill and the number, no lock.
    EXPECT_EQ(Panel(4).LevelState(), State::Locked);
    ASSERT_NE(Panel(4).Locked(), nullptr);
    auto* count = FindInBranch(Panel(4).Locked()->GetTransform(), "Count");
    EXPECT_TRUE(count->ActiveSelf());
    EXPECT_EQ(count->GetComponent<platform::Text>()->GetText(), "3");
    EXPECT_FALSE(FindInBranch(Panel(4).Locked()->GetTransform(), "Lock")->ActiveSelf());
}

// A locked level says what it lacks, on its card and in its alert: collected objectives, or only
// finished levels.
TEST_F(LevelSelectionTest, ALockedLevelShowsTheAlertOfWhatItLacks) {
    struct Case {
        int finishedWithAllPickups;  // levels 2.. finished with coins and crystals
        int chosen;
        bool needsQuills;
    };
    for (const Case& c : {Case{0, 3, true}, Case{0, 2, false}, Case{2, 5, false}}) {
        SCOPED_TRACE("chose level " + std::to_string(c.chosen));
        menu.reset();  // one application at a time
        menu = std::make_unique<MenuApp>("alert" + std::to_string(c.chosen));
        Both(0, Record(true, 1, false, false, false, 20));
        for (int i = 0; i < c.finishedWithAllPickups; ++i)
            Both(2 + i, Record(true, 1, true, true, false, 30));
        if (c.chosen == 2) Both(0, Record(false, 0, false, false, false, 0));
        Open(0);
        menu->Step();
        ASSERT_TRUE(WaitForInput());
        ASSERT_EQ(Panel(c.chosen).LevelState(), State::Locked);
        ASSERT_NE(Panel(c.chosen).Locked(), nullptr);
        // The card says it as the alert does: the number of items only while they are lacking.
        EXPECT_EQ(FindInBranch(Panel(c.chosen).Locked()->GetTransform(), "Lock")->ActiveSelf(),
                  !c.needsQuills);
        EXPECT_EQ(FindInBranch(Panel(c.chosen).Locked()->GetTransform(), "Count")->ActiveSelf(),
                  c.needsQuills);
        manager->ChooseLevel(c.chosen);
        menu->Step();
        EXPECT_EQ(manager->GetParts().needQuillibarsToUnlockAlert->IsShown(), c.needsQuills);
        EXPECT_EQ(manager->GetParts().simpleUnlockAlert->IsShown(), !c.needsQuills);
        EXPECT_TRUE(menu->InScene(GameScenesManager::kLevelSelectionSceneName));
        // Its button hides it again, once it is in.
        SimpleAlertController* alert = c.needsQuills ? manager->GetParts().needQuillibarsToUnlockAlert
                                                     : manager->GetParts().simpleUnlockAlert;
        menu->Seconds(0.4);
        menu->Tap(*FindInBranch(alert->GetTransform(), "OkButton"));
        menu->Seconds(0.4);
        EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
    }
}

// A locked level has no Play button: its muted lock stands in that place, and the keys, the pad
// and a tap on the lock all say what the level lacks. Play comes with the unlock.
TEST_F(LevelSelectionTest, ALockedPanelHasNoPlayButtonUntilItOpens) {
    Both(0, Record(true, 1, false, false, false, 20));
    Open(2);
    ASSERT_TRUE(WaitForInput());
    ASSERT_EQ(Page(), 2);
    ASSERT_EQ(Panel(2).LevelState(), State::Locked);
    platform::GameObject& locked = *FindInBranch(Panel(2).GetTransform(), "LockedButton");
    EXPECT_FALSE(PlayButton(2).ActiveInHierarchy());
    EXPECT_TRUE(locked.ActiveInHierarchy());
    EXPECT_TRUE(PlayButton(1).ActiveInHierarchy()) << "an open level keeps its Play";
    EXPECT_FALSE(FindInBranch(Panel(1).GetTransform(), "LockedButton")->ActiveSelf());

    auto alertShown = [this] {
        return manager->GetParts().needQuillibarsToUnlockAlert->IsShown() ||
               manager->GetParts().simpleUnlockAlert->IsShown();
    };
    auto dismiss = [&] {
        menu->Seconds(0.4);
        for (SimpleAlertController* alert :
             {manager->GetParts().needQuillibarsToUnlockAlert, manager->GetParts().simpleUnlockAlert})
            if (alert->IsShown()) menu->Tap(*FindInBranch(alert->GetTransform(), "OkButton"));
        menu->Seconds(0.4);
        ASSERT_FALSE(alertShown());
    };
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"Return", [&] { menu->Key(platform::KeyCodeEnum::Return); }},
        {"the pad's South", [&] { menu->Pad(platform::ControllerButtonEnum::South); }},
        {"a tap on the lock", [&] { menu->Tap(locked); }},
    };
    for (const auto& [what, press] : presses) {
        SCOPED_TRACE(what);
        press();
        menu->Step();
        EXPECT_TRUE(alertShown());
        EXPECT_TRUE(menu->InScene(GameScenesManager::kLevelSelectionSceneName));
        platform::EventSystem* events = platform::EventSystem::Current();
        EXPECT_NE(events->CurrentSelectedGameObject(), &PlayButton(2));
        dismiss();
    }

    // Finishing level 2 (a tutorial) with its coins opens level 3: the unlock brings Play in the
    // lock's place.
    menu->Data().SetLevelDynamicDataForCurrentPlayer(0, 1, Record(true, 1, true, false, false, 25));
    Open(1);
    ASSERT_TRUE(WaitForInput()) << "a tutorial's coins have no mark to pop, and the screen goes on";
    ASSERT_NE(Panel(2).Unfinished(), nullptr);
    EXPECT_TRUE(PlayButton(2).ActiveInHierarchy());
    EXPECT_FALSE(FindInBranch(Panel(2).GetTransform(), "LockedButton")->ActiveSelf());
    EXPECT_NEAR(FindInBranch(Panel(2).GetTransform(), LevelPanel::kButtonsRowName)
                    ->GetComponent<platform::CanvasGroup>()
                    ->Alpha(),
                1.0f, 1e-3f);
}

// The speed-up hint comes before the first level started with an objective done, once: the
// flag is set, OK goes on to the level; the next start of it goes straight to the level.
TEST_F(LevelSelectionTest, TheHintIsShownOnceBeforeALevel) {
    Both(0, Record(true, 1, false, false, false, 20));
    Both(1, Record(true, 1, false, false, false, 25));
    Both(2, Record(true, 1, true, false, false, 33));
    Open(2);
    menu->Step();
    ASSERT_TRUE(WaitForInput());
    menu->Tap(PlayButton(2));
    ASSERT_TRUE(menu->RunUntil([&] { return menu->InScene(GameScenesManager::kHintMenuSceneName); }, 100));
    EXPECT_EQ(HintMenuSetup::Hint(), HintsManager::HintsEnum::SpeedUpPickups);
    EXPECT_TRUE(menu->Data().GameDynamicData().CurrentPlayerData().SpeedUpPickupsHintWasShown());
    auto* speedUp = platform::FindObjectOfType<HintMenuManager>();
    ASSERT_TRUE(speedUp);
    menu->Step(30);
    EXPECT_TRUE(FindInBranch(speedUp->GetTransform(), "SpeedUpPickupsHint")->ActiveSelf());
    EXPECT_FALSE(FindInBranch(speedUp->GetTransform(), "LateColorSwitchHint")->ActiveSelf());
    menu->Tap(*FindInBranch(speedUp->GetTransform(), "OkButton"));
    ASSERT_TRUE(menu->RunUntil([&] { return menu->InScene("W0L03"); }, 100));

    Open(2);
    menu->Step();
    ASSERT_TRUE(WaitForInput());
    menu->Tap(PlayButton(2));
    ASSERT_TRUE(menu->RunUntil([&] { return menu->InScene("W0L03"); }, 100)) << "no hint the second time";
}

// A panel far off screen leaves the drawn hierarchy and comes back when the row brings it near;
// panels fade and shrink away from the centre.
TEST_F(LevelSelectionTest, FarPanelsDetachAndPanelsFadeByTheirPlace) {
    Open(0);
    menu->Step();
    ASSERT_TRUE(WaitForInput());
    menu->Step(2);
    EXPECT_FLOAT_EQ(Panel(0).PositionFactor(), 1.0f);
    EXPECT_FLOAT_EQ(Panel(0).GetParts().backgroundCanvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Panel(0).GetTransform().LocalScale().x, 1.0f);
    // 400 of 1920 units right of the centre: t = 1 − 2 × 400 / 1920.
    EXPECT_NEAR(Panel(1).PositionFactor(), 1.0f - 800.0f / 1920.0f, 1e-3f);
    EXPECT_LT(Panel(1).GetParts().backgroundCanvasGroup->Alpha(), 0.2f);
    EXPECT_EQ(Panel(2).GetParts().backgroundCanvasGroup->Alpha(), 0.0f)
        << "a quarter screen away: transparent";
    EXPECT_TRUE(Panel(6).IsOutOfBounds());
    EXPECT_EQ(Panel(6).GetTransform().Parent(), nullptr);
    EXPECT_FALSE(Panel(2).IsOutOfBounds());
    for (int i = 0; i < 6; ++i) manager->RightButtonPressed(), menu->Seconds(0.5);
    EXPECT_EQ(Page(), 6);
    EXPECT_FALSE(Panel(6).IsOutOfBounds());
    EXPECT_NE(Panel(6).GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Panel(0).IsOutOfBounds());
}

// Finished levels load their leaderboards from the cache once the opening is done; resting on a
// page for 0.7 s loads its own fresh, paging away sooner loads nothing.
TEST_F(LevelSelectionTest, APageRestedOnLoadsItsLeaderboardFresh) {
    std::vector<std::pair<std::string, bool>> loads;
    LevelPanel::SetLeaderboardBuilder([&](platform::GameObject&, std::function<void()>) {
        LevelPanelLeaderboardBlock block;
        block.load = [&](const std::string& id, bool onlyFromCache) {
            loads.emplace_back(id, onlyFromCache);
        };
        return block;
    });
    Both(0, Record(true, 1, false, false, false, 20));
    Both(1, Record(true, 1, false, false, false, 25));
    Both(2, Record(true, 1, true, false, false, 31));
    Both(3, Record(true, 1, true, false, false, 29));
    Open(2);
    menu->Step();
    ASSERT_TRUE(WaitForInput());
    const std::string id2 = menu->Data().LevelStaticData(0, 2).LeaderboardID();
    ASSERT_FALSE(id2.empty());
    // Tutorials have none; the two finished levels load from the cache.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads[0].second && loads[1].second);
    loads.clear();
    menu->Seconds(0.8);
    ASSERT_EQ(loads.size(), 1u) << "the page rested on";
    EXPECT_EQ(loads[0], std::make_pair(id2, false));
    loads.clear();
    manager->RightButtonPressed();  // to level 4, and away again before 0.7 s
    menu->Seconds(0.4);
    ASSERT_EQ(Page(), 3);
    manager->RightButtonPressed();
    menu->Seconds(1.0);
    EXPECT_EQ(Page(), 4);
    EXPECT_TRUE(loads.empty()) << "level 5 is not finished, and level 4 was left too soon";
}

// The first finish of a world's last level, shown here, leads on to the world selection.
TEST_F(LevelSelectionTest, AFirstFinishOfTheWorldsLastLevelGoesOnToTheWorldSelection) {
    const int last = menu->Data().WorldStaticData(0).NumberOfLevels() - 1;
    for (int i = 0; i < last; ++i) Both(i, Record(true, 1, true, true, true, 30));
    menu->Data().SetLevelDynamicDataForCurrentPlayer(0, last, Record(true, 1, false, false, false, 40));
    Open(last);
    ASSERT_TRUE(menu->RunUntil([] { return GameScenesManager::IsInTransition(); }, 400));
    ASSERT_TRUE(
        menu->RunUntil([&] { return menu->InScene(GameScenesManager::kWorldSelectionSceneName); }, 100));
    EXPECT_TRUE(menu->Data().PresentedLevelDynamicDataForCurrentPlayer(0, last)->IsFinished());
}

// A state animation whose clip never reports its end is ended a second after its length, so the
// screen's input comes back.
TEST_F(LevelSelectionTest, ALostEndEventNeverLeavesTheScreenWaiting) {
    Open(0);
    menu->Step();
    ASSERT_TRUE(WaitForInput());
    auto silent = std::make_shared<platform::AnimatorController>();
    silent->AddTrigger("Unlock").AddState("Idle", 0.01f).AddState("Unlock", 0.6f);
    silent->AddTransition("Idle", "Unlock", {platform::AnimatorController::If("Unlock")});
    Panel(1).SetStateController("Unlock", silent, 0.6f);
    bool done = false;
    Panel(1).AnimateUnlock(0, [&] { done = true; });
    menu->Seconds(1.5);
    EXPECT_FALSE(done);
    menu->Seconds(0.2);
    EXPECT_TRUE(done);
}

// The real chain: a finish of the first level (a tutorial) by its replay, the level-complete
// screen, Continue, and the level selection opening on it: the finished-tutorial look, the next
// level unlocked, the records presented.
TEST(LevelSelectionChainTest, FinishThenLevelCompleteThenTheSelection) {
    const auto folder = testsupport::MakeTempFolder("quillibar-chain");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L01.replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    {
        AttemptRunner attempt(options, 0, 0);
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        attempt.Play(*replay.replay);
        ASSERT_EQ(attempt.Run().outcome, AttemptResult::OutcomeEnum::Finished);
        platform::HeadlessRunner runner(attempt.App());
        ASSERT_TRUE(
            runner.RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 600));
        GameDataManager& data = *GameDataManager::Instance();
        EXPECT_FALSE(data.PresentedLevelDynamicDataForCurrentPlayer(0, 0)->IsFinished());
        runner.RunFor(3.0);
        platform::GameObject* continueButton = FindInBranch(
            platform::FindObjectOfType<LevelCompleteController>()->GetTransform(), "ContinueButton");
        ASSERT_NE(continueButton, nullptr);
        platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
        fingers.TouchDown(0, MenuApp::Centre(*continueButton));
        runner.Step();
        fingers.TouchUp(0);
        ASSERT_TRUE(runner.RunUntil([] { return platform::FindObjectOfType<LevelSelectionManager>(); }, 100));
        platform::Ref<LevelSelectionManager> selection = platform::FindObjectOfType<LevelSelectionManager>();
        ASSERT_TRUE(runner.RunUntil([&] { return selection && selection->InputOn(); }, 400));
        LevelPanel& first = *selection->LevelPanels().at(0).Get();
        EXPECT_EQ(first.LevelState(), State::Unfinished) << "built from the presented record";
        EXPECT_NE(FindInBranch(first.GetTransform(), "FinishedTutorial"), nullptr);
        EXPECT_EQ(selection->GetParts().scrollPagination->CurrentPage(), 1) << "on the level that opened";
        EXPECT_NE(selection->LevelPanels().at(1)->Unfinished(), nullptr);
        EXPECT_TRUE(data.PresentedLevelDynamicDataForCurrentPlayer(0, 0)->IsFinished());
        EXPECT_EQ(MainGameSetup::LevelNum(), 0);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
