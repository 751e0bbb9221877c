#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "game/data/LocalSettings.h"
#include "game/input/DesktopFingers.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/storage/DataPaths.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

using game::GameControlsManager;
using game::LocalSettings;
using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;
using platform::Vector2;

namespace {

/// A settings folder of the test's own, removed after the application (which writes the settings
/// when it quits) is gone.
struct ScopedFolder {
    std::filesystem::path path = testsupport::MakeTempFolder("quillibar-controls");
    ~ScopedFolder() { std::filesystem::remove_all(path); }
};

// The headless screen is 1920 × 1080: the middle line is x = 960, the top band starts at y = 1040.
class GameControlsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DataPaths::SetSettingsPath(_folder.path.string());
        platform::DataPaths::SetPersistentDataPath(_folder.path.string());
        _input = &platform::InputModule::Install(_app);
        _controls = &platform::GameObject::Create("Controls").AddComponent<GameControlsManager>();
        _subscription = _controls->SwitchButtonWasPressedEvent.Subscribe([this] { ++_switches; });
        _frames.Step();
    }

    platform::ScriptedInput& Scripted() { return _input->Scripted(); }
    /// Runs one frame and returns the switch events raised in it.
    int Frame() {
        const int before = _switches;
        _frames.Step();
        return _switches - before;
    }

    ScopedFolder _folder;
    platform::Application _app{{.echoLog = false}};
    platform::HeadlessRunner _frames{_app};
    platform::InputModule* _input = nullptr;
    GameControlsManager* _controls = nullptr;
    platform::EventSubscription _subscription;
    int _switches = 0;
};

TEST_F(GameControlsManagerTest, ZonesFollowTheFlipSettingAndTheTopBand) {
    struct Case {
        Vector2 position;
        bool flip;
        bool jump;
        bool switches;
    };
    const Case cases[] = {
        {{1500, 500}, false, true, false},  // right half, not flipped: jump
        {{300, 500}, false, false, true},   // left half, not flipped: switch
        {{1500, 500}, true, false, true},   // flipped: the right half switches
        {{300, 500}, true, true, false},    // flipped: the left half jumps
        {{960, 500}, false, false, true},   // the middle line is the switch half when not flipped
        {{960, 500}, true, true, false},    // ... and the jump half when flipped
        {{961, 500}, false, true, false},   {{1500, 1040}, false, false, false},  // in the top band: neither
        {{300, 1060}, false, false, false}, {{300, 1039}, false, false, true},    // just below it
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "x " << c.position.x << " y " << c.position.y << " flip " << c.flip);
        LocalSettings::SetFlipControls(c.flip);
        Scripted().TouchDown(finger, c.position);
        EXPECT_EQ(Frame(), c.switches ? 1 : 0);
        EXPECT_EQ(_controls->JumpButtonIsActive(), c.jump);
        // Held on, the finger still jumps but switches no more.
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(_controls->JumpButtonIsActive(), c.jump);
        Scripted().TouchUp(finger);
        EXPECT_EQ(Frame(), 0);
        EXPECT_FALSE(_controls->JumpButtonIsActive()) << "an ended finger does not jump";
        Frame();
        ++finger;
    }
}

TEST_F(GameControlsManagerTest, FingersAreReadAsTheyAreAtEachQuery) {
    // Two fingers down in the switch zone in one frame: one switch.
    Scripted().TouchDown(0, {100, 500});
    Scripted().TouchDown(1, {200, 300});
    EXPECT_EQ(Frame(), 1);

    // A finger sliding from the switch half into the jump half switches no more and jumps there.
    Scripted().TouchUp(1);
    Scripted().TouchMove(0, {700, 500});
    EXPECT_EQ(Frame(), 0);
    EXPECT_FALSE(_controls->JumpButtonIsActive());
    Scripted().TouchMove(0, {1400, 500});
    EXPECT_EQ(Frame(), 0);
    EXPECT_TRUE(_controls->JumpButtonIsActive());

    // Flipping the setting, or a narrower screen, changes the answer at the next query.
    LocalSettings::SetFlipControls(true);
    EXPECT_FALSE(_controls->JumpButtonIsActive());
    LocalSettings::SetFlipControls(false);
    platform::Screen::SetSize(3000, 1080);
    EXPECT_FALSE(_controls->JumpButtonIsActive()) << "x 1400 is now the left half";
    platform::Screen::SetSize(1920, 1080);

    // Jump held by one finger while another taps switch: both inputs at once.
    Scripted().TouchDown(2, {300, 500});
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(_controls->JumpButtonIsActive());

    // A cancelled finger does not jump.
    Scripted().TouchCancel(0);
    Frame();
    EXPECT_FALSE(_controls->JumpButtonIsActive());
}

TEST_F(GameControlsManagerTest, DisabledControlsReportNothing) {
    _controls->SetDisableControls(true);
    Scripted().TouchDown(0, {1500, 500});
    Scripted().TouchDown(1, {300, 500});
    Scripted().KeyDown(KeyCodeEnum::Space);
    EXPECT_EQ(Frame(), 0);
    EXPECT_FALSE(_controls->JumpButtonIsActive());

    // Switched on again, the held fingers count at once; the switch finger came down earlier.
    _controls->SetDisableControls(false);
    EXPECT_TRUE(_controls->JumpButtonIsActive());
    EXPECT_EQ(Frame(), 0);
}

TEST_F(GameControlsManagerTest, KeysAndButtonsActAsFingersOnTheZones) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "not flipped");
        LocalSettings::SetFlipControls(flip);

        Scripted().KeyDown(KeyCodeEnum::Space);
        EXPECT_EQ(Frame(), 0);
        EXPECT_TRUE(_controls->JumpButtonIsActive());
        Scripted().KeyDown(KeyCodeEnum::UpArrow);
        Scripted().KeyUp(KeyCodeEnum::Space);
        Frame();
        EXPECT_TRUE(_controls->JumpButtonIsActive()) << "Up still holds the jump finger";
        Scripted().KeyUp(KeyCodeEnum::UpArrow);
        Frame();
        EXPECT_FALSE(_controls->JumpButtonIsActive());

        Scripted().ControllerButtonDown(ControllerButtonEnum::South);
        Frame();
        EXPECT_TRUE(_controls->JumpButtonIsActive());
        Scripted().ControllerButtonUp(ControllerButtonEnum::South);
        Frame();
        EXPECT_FALSE(_controls->JumpButtonIsActive());

        // Each press taps the switch zone once; holding it does not switch again.
        for (KeyCodeEnum key : {KeyCodeEnum::LeftShift, KeyCodeEnum::RightShift, KeyCodeEnum::DownArrow,
                                KeyCodeEnum::LeftControl}) {
            Scripted().KeyDown(key);
            EXPECT_EQ(Frame(), 1);
            EXPECT_FALSE(_controls->JumpButtonIsActive());
            EXPECT_EQ(Frame(), 0);
            Scripted().KeyUp(key);
            EXPECT_EQ(Frame(), 0);
        }
        for (ControllerButtonEnum button : {ControllerButtonEnum::West, ControllerButtonEnum::East}) {
            Scripted().ControllerButtonDown(button);
            EXPECT_EQ(Frame(), 1);
            Scripted().ControllerButtonUp(button);
            EXPECT_EQ(Frame(), 0);
        }
        // Other keys do nothing.
        Scripted().KeyDown(KeyCodeEnum::A);
        EXPECT_EQ(Frame(), 0);
        EXPECT_FALSE(_controls->JumpButtonIsActive());
        Scripted().KeyUp(KeyCodeEnum::A);
        Frame();
    }
}

TEST_F(GameControlsManagerTest, KeyFingersStandOnTheirZoneAndReadingThemAllocatesNothing) {
    Scripted().KeyDown(KeyCodeEnum::Space);
    Scripted().KeyDown(KeyCodeEnum::LeftShift);
    Frame();
    // Short windows too: at 80 pixels and below the fingers once stood in the top band.
    for (const float height : {1080.0f, 180.0f, 80.0f, 60.0f, 16.0f})
        for (bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "height " << height << (flip ? " flipped" : ""));
            std::array<platform::Touch, game::DesktopFingers::kMaxFingers> fingers{};
            ASSERT_EQ(game::DesktopFingers::Collect(fingers, 1920, height, flip, _controls->TopBorder()), 2);
            EXPECT_EQ(fingers[0].fingerId, game::DesktopFingers::kJumpFingerId);
            EXPECT_TRUE(GameControlsManager::IsInJumpZone(fingers[0].position, 1920, flip));
            EXPECT_EQ(fingers[1].fingerId, game::DesktopFingers::kSwitchFingerId);
            EXPECT_TRUE(GameControlsManager::IsInSwitchZone(fingers[1].position, 1920, flip));
            for (const platform::Touch& finger : fingers) {
                EXPECT_TRUE(_controls->IsBelowTopBand(finger.position, height)) << finger.position.y;
                EXPECT_GE(finger.position.y, 0.0f);
            }
        }

    // The jump level is polled in every physics step.
    Scripted().TouchDown(0, {300, 500});
    Frame();
    testsupport::AllocationCounter allocations;
    bool active = false;
    for (int i = 0; i < 100; ++i) active = _controls->JumpButtonIsActive() || active;
    EXPECT_TRUE(active);
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
