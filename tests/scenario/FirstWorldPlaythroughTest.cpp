/*
 * Plays the first world from its level selection through its last level, once for each input
 * device. The test body only drives the menus: it pages to a level, confirms it, waits for the
 * level-complete screen and continues back to the selection. The playing itself hangs on two scene
 * events subscribed in SetUp, before any scene is loaded by the test: one resets randomness and
 * physics time ahead of a level scene, the other queues the level's replay on the runner once the
 * main game scene is loaded. Helpers that send input branch on the test's parameter, so one body
 * serves all devices.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "MenuApp.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/input/GameControlsManager.h"
#include "game/level/Replay.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/ui/ScrollPagination.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

using namespace game;
using menutest::FindInBranch;
using menutest::MenuApp;
using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;

namespace {

enum class DeviceEnum { Mouse, Keyboard, Controller };

// Used for the MenuApp's name and as the end of the test's name, so it has to stay plain letters.
// The empty string after the switch is reached only by a value outside the enum.
std::string Name(DeviceEnum device) {
    switch (device) {
        case DeviceEnum::Mouse:
            return "Mouse";
        case DeviceEnum::Keyboard:
            return "Keyboard";
        case DeviceEnum::Controller:
            return "Controller";
    }
    return "";
}

// A player with one device only: they choose levels, play each by its shipped replay (the replay's
// jumps and switches made with that device) and go on from the level-complete screen.
class FirstWorldPlaythroughTest : public ::testing::TestWithParam<DeviceEnum> {
protected:
    void SetUp() override {
        menu = std::make_unique<MenuApp>("playthrough-" + Name(GetParam()));
        platform::Application& app = *menu->app;
        // Each attempt starts as the shipped replays were made: its random numbers from the
        // replay's seed, and its physics steps on the frames' starts (the level before may have
        // left them a fraction of a step apart, after its slow time).
        willLoad =
            app.SceneWillLoadEvent().Subscribe([&app](const std::string& name, platform::LoadSceneModeEnum) {
                // rfind from position 0 matches only at the start, so "W0L07" passes and scenes
                // with other prefixes leave the random numbers and the clock alone.
                if (name.rfind("W0L", 0) != 0) return;
                platform::Random::InitState(0);
                app.GetTime().fixedTime = app.GetTime().time;
            });
        loaded =
            app.SceneLoadedEvent().Subscribe([this](platform::Scene& scene, platform::LoadSceneModeEnum) {
                if (scene.Name() == GameScenesManager::kMainGameSceneName)
                    PlayReplay(MainGameSetup::LevelNum());
            });
    }

    // The point depends on the screen size and the flip setting, so the mouse presses the side
    // that currently means jump or switch.
    platform::Vector2 PlayPoint(bool jump) {
        return GameControlsManager::FingerPosition(jump, static_cast<float>(platform::Screen::Width()),
                                                   static_cast<float>(platform::Screen::Height()),
                                                   LocalSettings::FlipControls());
    }

    // The attempt's first frame is the runner's next one.
    void PlayReplay(int levelNum) {
        // Level numbers count from 0 and file names from 1: levelNum 0 reads "W0L01.replay",
        // levelNum 9 "W0L10.replay".
        char name[32];
        std::snprintf(name, sizeof name, "W0L%02d", levelNum + 1);
        auto read = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/" + name + ".replay");
        // A failure here returns from this function only; the level then gets no input and the
        // test goes on waiting for its end.
        ASSERT_TRUE(read.replay) << read.error;
        const int start = menu->runner->Frame() + 1;
        platform::HeadlessRunner& runner = *menu->runner;
        for (const Replay::Entry& entry : read.replay->entries) {
            // Replay frames count from the attempt's start: with the runner at frame 500, an entry
            // for frame 12 is due at 513.
            const int at = start + entry.frame;
            switch (entry.action) {
                case Replay::ActionEnum::JumpDown:
                    runner.At(at, [this] { Jump(true); });
                    break;
                case Replay::ActionEnum::JumpUp:
                    runner.At(at, [this] { Jump(false); });
                    break;
                case Replay::ActionEnum::Switch:
                    // A replay holds a switch as one entry, so its release is added one frame
                    // later. Jumps have an entry for each end, which keeps how long they were
                    // held.
                    runner.At(at, [this] { Switch(true); });
                    runner.At(at + 1, [this] { Switch(false); });
                    break;
            }
        }
    }
    // Presses or releases jump on the device under test. The mouse is moved to the point before
    // the touch goes down there, and it uses touch 0 for both jump and switch.
    void Jump(bool down) {
        platform::ScriptedInput& in = menu->Input();
        switch (GetParam()) {
            case DeviceEnum::Mouse:
                if (down)
                    in.MouseMove(PlayPoint(true)), in.TouchDown(0, PlayPoint(true));
                else
                    in.TouchUp(0);
                break;
            case DeviceEnum::Keyboard:
                down ? in.KeyDown(KeyCodeEnum::Space) : in.KeyUp(KeyCodeEnum::Space);
                break;
            case DeviceEnum::Controller:
                down ? in.ControllerButtonDown(ControllerButtonEnum::South)
                     : in.ControllerButtonUp(ControllerButtonEnum::South);
                break;
        }
    }
    void Switch(bool down) {
        platform::ScriptedInput& in = menu->Input();
        switch (GetParam()) {
            case DeviceEnum::Mouse:
                if (down)
                    in.MouseMove(PlayPoint(false)), in.TouchDown(0, PlayPoint(false));
                else
                    in.TouchUp(0);
                break;
            case DeviceEnum::Keyboard:
                down ? in.KeyDown(KeyCodeEnum::LeftShift) : in.KeyUp(KeyCodeEnum::LeftShift);
                break;
            case DeviceEnum::Controller:
                down ? in.ControllerButtonDown(ControllerButtonEnum::West)
                     : in.ControllerButtonUp(ControllerButtonEnum::West);
                break;
        }
    }

    // Presses: the mouse on an element, or the device's confirm.
    void Confirm(platform::GameObject& mouseTarget) {
        // Only the mouse uses the target. The keyboard and the controller confirm whatever is
        // selected at that moment, so the caller must get the selection there first.
        switch (GetParam()) {
            case DeviceEnum::Mouse:
                menu->Click(mouseTarget);
                break;
            case DeviceEnum::Keyboard:
                menu->Key(KeyCodeEnum::Return);
                break;
            case DeviceEnum::Controller:
                menu->Pad(ControllerButtonEnum::South);
                break;
        }
    }
    void PageRight(LevelSelectionManager& selection) {
        switch (GetParam()) {
            case DeviceEnum::Mouse:
                // The button is not searched for under the selection manager but from its parent,
                // whose branch also holds the manager's siblings.
                menu->Click(*FindInBranch(*selection.GetTransform().Parent(), "RightButton"));
                break;
            case DeviceEnum::Keyboard:
                menu->Key(KeyCodeEnum::RightArrow);
                break;
            case DeviceEnum::Controller:
                menu->Pad(ControllerButtonEnum::DPadRight);
                break;
        }
        // Gives the page time to turn, since the caller reads the current page right after this.
        menu->Seconds(0.6);
    }

    std::unique_ptr<MenuApp> menu;
    // Declared after the menu and so destroyed before it: the subscriptions end while the
    // application they were made on still exists.
    platform::EventSubscription willLoad, loaded;
};

TEST_P(FirstWorldPlaythroughTest, EveryLevelOfTheFirstWorld) {
    GameDataManager& data = menu->Data();
    const int levels = data.WorldStaticData(0).NumberOfLevels();
    // The static setup is filled in before the load, with no intro animation asked for.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 0, false);
    GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        platform::Ref<LevelSelectionManager> selection;
        ASSERT_TRUE(menu->RunUntil(
            [&] {
                // Looked up anew on each check, as every round comes back to a newly loaded
                // selection scene; input must also be on before anything is pressed.
                selection = platform::FindObjectOfType<LevelSelectionManager>();
                return selection && selection->InputOn();
            },
            600));
        // Pages match level indices, so going from page 2 to level 4 takes two presses. The limit
        // on tries makes a page that will not turn fail at the check below instead of looping
        // forever.
        for (int tries = 0; selection->GetParts().scrollPagination->CurrentPage() < level && tries < levels;
             ++tries)
            PageRight(*selection);
        ASSERT_EQ(selection->GetParts().scrollPagination->CurrentPage(), level);
        // Checked before confirming, so that a level still locked is reported as such and not as
        // one that was never finished.
        ASSERT_NE(LevelSelectionManager::LevelStateForData(false, data.GameDynamicData().CurrentPlayerData(),
                                                           0, level),
                  LevelPanel::LevelStateEnum::Locked)
            << "the levels before did not earn enough to open it";
        Confirm(*FindInBranch(selection->LevelPanels()[static_cast<std::size_t>(level)]->GetTransform(),
                              "PlayButton"));

        platform::Ref<LevelCompleteController> complete;
        // No input is sent from here: the replay queued when the main game scene loaded plays
        // while this waits.
        ASSERT_TRUE(menu->RunUntil(
            [&] {
                complete = platform::FindObjectOfType<LevelCompleteController>();
                return static_cast<bool>(complete);
            },
            3000))
            << "the level was not finished; in " << GameScenesManager::ActiveSceneName();
        EXPECT_TRUE(data.LevelDynamicDataForCurrentPlayer(0, level)->IsFinished());
        platform::GameObject* continueButton = FindInBranch(complete->GetTransform(), "ContinueButton");
        // The button can exist while still inactive, so finding it is not enough to press it.
        ASSERT_TRUE(menu->RunUntil([&] { return continueButton->ActiveInHierarchy(); }, 400));
        menu->Seconds(0.4);
        // Continue is selected as the buttons come up: one press of any device goes on.
        Confirm(*continueButton);
        // The next round looks for the selection manager, so this one ends only once its scene is
        // back, after the last level too.
        ASSERT_TRUE(
            menu->RunUntil([&] { return menu->InScene(GameScenesManager::kLevelSelectionSceneName); }, 200));
    }
    // Checks all of them again at the end: finishing a later level must not have undone an earlier
    // record.
    for (int level = 0; level < levels; ++level)
        EXPECT_TRUE(data.LevelDynamicDataForCurrentPlayer(0, level)->IsFinished()) << level;
}

INSTANTIATE_TEST_SUITE_P(OneDevice, FirstWorldPlaythroughTest,
                         ::testing::Values(DeviceEnum::Mouse, DeviceEnum::Keyboard, DeviceEnum::Controller),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
