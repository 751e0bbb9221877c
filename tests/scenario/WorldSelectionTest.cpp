#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WorldLock.h"
#include "game/menus/WorldPanel.h"
#include "game/menus/WorldSelectionManager.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenario/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;
using testing::TestFolder;

// Four worlds as the shipped game has them: the first with 13 levels, the Halloween world (2)
// with 4 and the special Tavrin world (3) with 5.
GameStaticData FourWorlds() {
    auto world = [](const std::string& name, int levels, bool special) {
        std::vector<LevelStaticData> list;
        for (int l = 0; l < levels; ++l) {
            LevelStaticData::Definition d;
            d.name = d.sceneName = name + std::to_string(l);
            d.levelID = name + "-" + std::to_string(l + 1);
            d.leaderboardID = d.name;
            list.emplace_back(d);
        }
        return WorldStaticData(name, std::move(list), special);
    };
    return GameStaticData(GameStaticData::kDefaultVersion,
                          {world("Ocean", 13, false), world("Jungle", 3, false), world("Halloween", 4, false),
                           world("Tavrin", 5, true)});
}

void Finish(int world, int level) {
    GameDataManager* data = GameDataManager::Instance();
    data->SetLevelDynamicDataForCurrentPlayer(
        world, level,
        LevelDynamicData::LevelDynamicDataWithFinished(*data->LevelDynamicDataForCurrentPlayer(world, level),
                                                       true));
}

std::vector<WorldPanel*> Panels() {
    std::vector<WorldPanel*> panels(4, nullptr);
    for (WorldPanel* panel : platform::FindObjectsOfType<WorldPanel>())
        for (int w = 0; w < 4; ++w)
            if (panel->GetGameObject().Name() == "WorldPanel" + std::to_string(w))
                panels[static_cast<std::size_t>(w)] = panel;
    return panels;
}

bool InputOn() {
    auto* events = platform::FindObjectOfType<platform::EventSystem>();
    return events && events->Enabled();
}

bool HasLockObject(WorldPanel* panel) {
    platform::Transform* picture = panel->GetGameObject().GetTransform().Find("Picture");
    return picture && picture->Find(WorldPanel::kWorldLockName);
}

class WorldSelectionTest : public ::testing::Test {
protected:
    // A game on the test's folder with the four worlds, opening the world selection.
    std::unique_ptr<MenuGame> Open(const std::function<void()>& progress = {}) {
        auto game = std::make_unique<MenuGame>(folder.path, "");
        GameDataManager::Instance()->ReplaceGameStaticData(FourWorlds());
        if (progress) progress();
        game->Load("WorldSelection");
        return game;
    }
    TestFolder folder{"worlds"};
};

// Fresh progress: the worlds after the first are locked, the special one never; input waits for
// the opening; the count shows no quills.
TEST_F(WorldSelectionTest, FreshProgressLocksEveryWorldButTheFirstAndTheSpecialOne) {
    auto game = Open();
    auto panels = Panels();
    ASSERT_TRUE(panels[0] && panels[1] && panels[2] && panels[3]);
    EXPECT_FALSE(panels[0]->IsLocked());
    EXPECT_TRUE(panels[1]->IsLocked());
    EXPECT_TRUE(panels[2]->IsLocked());
    EXPECT_FALSE(panels[3]->IsLocked()) << "special and always unlocked";
    EXPECT_TRUE(HasLockObject(panels[1]));
    EXPECT_FALSE(HasLockObject(panels[3]));
    EXPECT_FALSE(InputOn()) << "input is off while the screen opens";
    game->Seconds(0.4);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(MenuGame::Find("QuillibarCount")
                  ->GetGameObject()
                  .GetTransform()
                  .Find("Count")
                  ->GetGameObject()
                  .GetComponent<platform::Text>()
                  ->GetText(),
              "0");
    // A locked world says which world's last level opens it, and Escape takes the alert away.
    game->Tap("WorldPanel2");
    EXPECT_FALSE(GameScenesManager::IsInTransition());
    const SimpleAlertController* alert = nullptr;
    for (const SimpleAlertController* a : platform::FindObjectsOfType<SimpleAlertController>())
        if (a->GetGameObject().Name() == "LockedWorldAlert") alert = a;
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsShown());
    const std::string message = alert->GetTransform()
                                    .Find("Card")
                                    ->Find("Message")
                                    ->GetGameObject()
                                    .GetComponent<platform::Text>()
                                    ->GetText();
    EXPECT_NE(message.find(VXLocalization::LocalizationManager::LocalizedString("WorldNameJungle")),
              std::string::npos)
        << message;
    game->Seconds(0.5);
    game->Key(platform::KeyCodeEnum::Escape);
    game->Seconds(0.5);
    EXPECT_FALSE(alert->IsShown());
    EXPECT_EQ(game->Scene(), "WorldSelection");
}

// The first visit after the first world's last level is finished plays world 1's unlock once:
// input comes back when the lock has opened, and no later visit (after a restart too) shows it.
TEST_F(WorldSelectionTest, AWorldUnlockIsShownOnceAndNeverAgain) {
    {
        auto game = Open([] { Finish(0, 12); });
        auto panels = Panels();
        ASSERT_TRUE(panels[1]->IsLocked()) << "locked until its unlock is shown";
        game->Seconds(0.35);
        WorldLock* lock = panels[1]->CurrentLock();
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->Unlocking());
        EXPECT_FALSE(InputOn()) << "input waits for the unlock";
        EXPECT_TRUE(panels[2]->IsLocked()) << "one world per visit";
        game->Seconds(1.0);
        EXPECT_FALSE(HasLockObject(panels[1]));
        EXPECT_TRUE(InputOn());
        EXPECT_TRUE(GameDataManager::Instance()->WorldDynamicDataForCurrenctPlayer(1).UnlockWasShown());
    }
    auto again = Open();
    auto panels = Panels();
    EXPECT_FALSE(panels[1]->IsLocked());
    EXPECT_FALSE(HasLockObject(panels[1]));
    again->Seconds(0.35);
    EXPECT_TRUE(InputOn()) << "nothing to show: input at once";
}

// World 2 before the first world is played through brings up the recommendation; its button
// opens the world it was shown for last, also after it was shown for another world, and the
// worlds behind it take no presses while it shows.
TEST_F(WorldSelectionTest, TheRecommendationOpensTheWorldChosen) {
    auto game = Open([] {
        GameDataManager* data = GameDataManager::Instance();
        data->WorldDynamicDataForCurrenctPlayer(2).MarkUnlockWasShown();
        data->SetLastPlayedLevelForCurrentPlayer(3, 2);
    });
    game->Seconds(0.4);
    auto* manager = platform::FindObjectOfType<WorldSelectionManager>();
    auto* alert = static_cast<SimpleAlertController*>(nullptr);
    for (SimpleAlertController* a : platform::FindObjectsOfType<SimpleAlertController>(true))
        if (a->GetGameObject().Name() == "RecommendationAlert") alert = a;
    ASSERT_TRUE(manager && alert);
    EXPECT_TRUE(manager->RecommendationIsDue(2));
    EXPECT_TRUE(manager->RecommendationIsDue(3));
    EXPECT_FALSE(manager->RecommendationIsDue(1));

    game->Tap("WorldPanel2");
    game->Seconds(0.4);
    EXPECT_TRUE(alert->IsShown());
    EXPECT_EQ(manager->PendingRecommendedWorld(), 2);
    manager->WorldButtonPressed(3);
    EXPECT_EQ(manager->PendingRecommendedWorld(), 2) << "the world behind the alert takes no press";
    game->Key(platform::KeyCodeEnum::Escape);
    game->Seconds(0.4);
    EXPECT_FALSE(alert->IsShown()) << "back closes the alert";
    EXPECT_FALSE(GameScenesManager::IsInTransition());

    game->Tap("WorldPanel3");
    game->Seconds(0.4);
    EXPECT_TRUE(alert->IsShown());
    game->Tap("OkButton");
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 3);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 2) << "the last played level of the last played world";
    EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::MoveUp);
    EXPECT_TRUE(game->WaitForScene("LevelSelection"));
}

// Once the first world's level 13 is finished, the later worlds open without the alert.
TEST_F(WorldSelectionTest, NoRecommendationOnceTheFirstWorldIsPlayedThrough) {
    auto game = Open([] {
        Finish(0, 12);
        GameDataManager::Instance()->WorldDynamicDataForCurrenctPlayer(1).MarkUnlockWasShown();
        GameDataManager::Instance()->WorldDynamicDataForCurrenctPlayer(2).MarkUnlockWasShown();
    });
    game->Seconds(0.4);
    game->Tap("WorldPanel2");
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 2);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 0);
}

}  // namespace
}  // namespace game
