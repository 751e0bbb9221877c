/*
 * Seeds one finished level, opens the level selection on it without a window, waits until the
 * screen takes input and then looks into the panel's slot for the block and its button.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MenuApp.h"
#include "game/flow/GameScenesManager.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/ui/LevelPanelLeaderboard.h"
#include "game/ui/LevelSelectionSetup.h"

using namespace game;

namespace {

// A finished level's panel on the level selection carries the leaderboard block in its slot,
// with the button the selection's pad moves go down to.
TEST(LevelSelectionLeaderboardTest, FinishedLevelsGetTheLeaderboardBlock) {
    menutest::MenuApp menu(::testing::UnitTest::GetInstance()->current_test_info()->name());
    auto record = std::make_shared<const LevelDynamicData>(true, 1.0f, true, false, false, 31.0f);
    // Both records are the same, so there is no first finish to play before input comes on.
    menu.Data().SetLevelDynamicDataForCurrentPlayer(0, 2, record);
    menu.Data().SetPresentedLevelDynamicDataForCurrentPlayer(0, 2, record);
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 2, false);
    GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
    platform::Ref<LevelSelectionManager> manager = platform::FindObjectOfType<LevelSelectionManager>();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(menu.RunUntil([&] { return manager && manager->InputOn(); }, 400));
    // Index 2 is the third level; the first two are tutorials, which have no leaderboard. The slot
    // is looked into only after the panel reports one.
    LevelPanel& panel = *manager->LevelPanels().at(2).Get();
    ASSERT_TRUE(panel.HasLeaderboard());
    platform::GameObject* slot = panel.GetParts().leaderboardSlot;
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->GetComponent<LevelPanelLeaderboard>());
    EXPECT_TRUE(menutest::FindInBranch(slot->GetTransform(), "LeaderboardButton"));
}

}  // namespace
