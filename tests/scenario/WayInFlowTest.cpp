/*
 * Takes the game from its first start to its second level through the menus, once by keyboard and
 * once by controller. Device holds the inputs of both ways, and the fixture's helpers pick the
 * right one, so the test body is written only once. The first level is played by feeding in the
 * presses of a recorded replay, counted in frames from the load of the main game scene; the test
 * sets the replay's random seed as the level is about to load. The second half starts a new game
 * on the same data folder, so what it finds there is what the first half saved.
 */
#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "game/flow/GameplayManager.h"
#include "game/level/Replay.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/WorldSelectionManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "scenario/MenuGame.h"

namespace game {
namespace {

using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;
using testing::MenuGame;
using testing::TestFolder;

// One way of playing: the keyboard alone or a controller alone.
struct Device {
    // Goes into the data folder's name and the test's name, so it must hold only letters, digits
    // and underscores.
    const char* name;
    // Decides which half of the fields below is sent; the other half stays at its default value in
    // the table.
    bool keyboard;
    KeyCodeEnum jumpKey, switchKey, submitKey, cancelKey, upKey, rightKey;
    ControllerButtonEnum jumpButton, switchButton, submitButton, cancelButton, upButton, rightButton;
};

const Device kDevices[] = {
    {"Keyboard",
     true,
     KeyCodeEnum::Space,
     KeyCodeEnum::LeftShift,
     KeyCodeEnum::Return,
     KeyCodeEnum::Escape,
     KeyCodeEnum::UpArrow,
     KeyCodeEnum::RightArrow,
     {},
     {},
     {},
     {},
     {},
     {}},
    {"Controller",
     false,
     {},
     {},
     {},
     {},
     {},
     {},
     ControllerButtonEnum::South,
     ControllerButtonEnum::West,
     ControllerButtonEnum::South,
     ControllerButtonEnum::East,
     ControllerButtonEnum::DPadUp,
     ControllerButtonEnum::DPadRight},
};

class WayInFlowTest : public ::testing::TestWithParam<Device> {
protected:
    const Device& D() const { return GetParam(); }
    // Press and release are separate calls because the replay records when a jump starts and when
    // it ends. The flag picks jump when true and switch when false, and Up must be called with the
    // same one.
    void Down(MenuGame& game, bool jump) {
        if (D().keyboard)
            game.Input().KeyDown(jump ? D().jumpKey : D().switchKey);
        else
            game.Input().ControllerButtonDown(jump ? D().jumpButton : D().switchButton);
    }
    void Up(MenuGame& game, bool jump) {
        if (D().keyboard)
            game.Input().KeyUp(jump ? D().jumpKey : D().switchKey);
        else
            game.Input().ControllerButtonUp(jump ? D().jumpButton : D().switchButton);
    }
    // Takes both forms of an input and sends only the one the device has, so the menu helpers
    // below need no branch of their own.
    void Press(MenuGame& game, KeyCodeEnum key, ControllerButtonEnum button) {
        if (D().keyboard)
            game.Key(key);
        else
            game.Pad(button);
    }
    void Submit(MenuGame& game) { Press(game, D().submitKey, D().submitButton); }
    void Cancel(MenuGame& game) { Press(game, D().cancelKey, D().cancelButton); }
    void MoveUp(MenuGame& game) { Press(game, D().upKey, D().upButton); }
    void MoveRight(MenuGame& game) { Press(game, D().rightKey, D().rightButton); }

    // Plays the level that is loading with the shipped replay's presses, by keys or buttons
    // alone, from the frame its attempt starts; returns once the game leaves the level.
    void PlayLevel(MenuGame& game, const Replay& replay) {
        // Both start at -1: the first counted frame becomes 0, and no frame matches switchUp until
        // a switch has been pressed.
        int frame = -1, switchUp = -1;
        std::size_t next = 0;
        bool started = false;
        // Held in a local for the length of the loop, as the handler writes to `started`, which is
        // a local too.
        platform::EventSubscription loaded =
            game.app->SceneLoadedEvent().Subscribe([&](platform::Scene& scene, platform::LoadSceneModeEnum) {
                if (scene.Name() == GameScenesManager::kMainGameSceneName) started = true;
            });
        // Gives up after 3000 frames, so a runner that never reaches the end gives a failure and
        // not an endless loop.
        for (int guard = 0; guard < 60 * 50; ++guard) {
            if (started) {
                ++frame;
                // The replay has no entry for letting go of switch, so the release is made here
                // one frame after the press: pressed on frame 40, released on 41. It comes before
                // the new entries, so a second switch on frame 41 is a fresh press.
                if (switchUp == frame) Up(game, false);
                // Sends everything due up to this frame, so several entries on one frame all
                // arrive before that frame is run.
                while (next < replay.entries.size() && replay.entries[next].frame <= frame) {
                    switch (replay.entries[next].action) {
                        case Replay::ActionEnum::JumpDown:
                            Down(game, true);
                            break;
                        case Replay::ActionEnum::JumpUp:
                            Up(game, true);
                            break;
                        case Replay::ActionEnum::Switch:
                            Down(game, false);
                            switchUp = frame + 1;
                            break;
                    }
                    ++next;
                }
            }
            game.Frames(1);
            // The level-complete controller is the sign that the level has been left; any replay
            // entries still waiting are dropped.
            if (platform::FindObjectOfType<LevelCompleteController>()) return;
        }
        // FAIL leaves only PlayLevel. The caller's check that the level is finished is what stops
        // the test.
        FAIL() << "the level did not finish";
    }
};

// From a fresh data folder: the intro, the first level played to its end, the level-complete
// screen, the level selection, the world selection, the main menu. Then a new start on that
// folder: the intro, the main menu, the world selection, the level selection, the second level.
// All with the keyboard alone, and again with a controller alone.
TEST_P(WayInFlowTest, FirstStartThroughTheFirstLevelThenTheMenusToTheSecond) {
    TestFolder folder(std::string("way-in-") + D().name);
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L01.replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    {
        MenuGame game(folder.path, "");
        GameDataManager* data = GameDataManager::Instance();
        const std::string first = data->LevelStaticData(0, 0).SceneName();
        // The seed is set at the last moment before the level loads, so random numbers drawn
        // during the intro cannot shift the run away from the recording. The handler has to be in
        // place before the intro is loaded, because the intro goes on to the level by itself.
        platform::EventSubscription seed = game.app->SceneWillLoadEvent().Subscribe(
            [&](const std::string& name, platform::LoadSceneModeEnum) {
                if (name == first) platform::Random::InitState(replay.replay->seed);
            });
        game.Load("Intro");
        ASSERT_TRUE(game.WaitForScene(first, 3.0)) << "the first start goes straight into the first level";
        PlayLevel(game, *replay.replay);
        ASSERT_TRUE(data->LevelDynamicDataForCurrentPlayer(0, 0)->IsFinished());

        // Level complete: Continue is chosen once the buttons are up.
        ASSERT_TRUE(game.runner->RunUntil([] { return MenuGame::Find("ContinueButton") != nullptr; }, 400));
        game.Seconds(0.3);
        EXPECT_EQ(MenuGame::Selected(), "ContinueButton") << "selected as the buttons come up";
        Submit(game);
        ASSERT_TRUE(game.WaitForScene("LevelSelection"));
        game.Seconds(4.0);  // the level selection shows what changed
        MoveUp(game);
        Cancel(game);
        ASSERT_TRUE(game.WaitForScene("WorldSelection"));
        game.Seconds(0.5);
        Cancel(game);
        ASSERT_TRUE(game.WaitForScene("MainMenu"));
    }
    // The first game was destroyed at the end of the block above, so two are never alive at once.
    // With the first level now finished, the intro is expected to lead to the main menu.
    MenuGame game(folder.path, "Intro");
    ASSERT_TRUE(game.WaitForScene("MainMenu", 2.5));
    game.Seconds(0.5);
    Submit(game);  // selects Play
    EXPECT_EQ(MenuGame::Selected(), "StartButton");
    Submit(game);
    ASSERT_TRUE(game.WaitForScene("WorldSelection"));
    game.Seconds(0.5);
    EXPECT_EQ(MenuGame::Selected(), "WorldPanel0") << "selected as the row opens";
    Submit(game);
    ASSERT_TRUE(game.WaitForScene("LevelSelection"));
    game.Seconds(2.0);
    MoveRight(game);
    game.Seconds(1.0);
    Submit(game);
    const std::string second = GameDataManager::Instance()->LevelStaticData(0, 1).SceneName();
    // Looks at most ten times, half a second apart, and stops as soon as the second level is the
    // current scene. On the hint screen Submit is sent twice, since one press may only select the
    // button, as on the main menu.
    for (int i = 0; i < 10 && game.Scene() != second; ++i) {
        // A hint screen may come first: its button goes on.
        game.Seconds(0.5);
        if (game.Scene() == GameScenesManager::kHintMenuSceneName) {
            game.Seconds(1.0);
            Submit(game);
            Submit(game);
        }
    }
    ASSERT_TRUE(game.WaitForScene(second, 3.0)) << "now in " << game.Scene();
    // The scene's name alone does not show that the level is running; its gameplay manager must
    // exist as well.
    EXPECT_NE(GameplayManager::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, WayInFlowTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
