/*
 * Checks that key and button bindings reach the stored settings and come back from them in a
 * usable form. Each test has a settings folder of its own and an application that can be torn down
 * and rebuilt on that folder, so a restart runs inside one process. One test follows a swap
 * through restarts, live input and a reset; the other writes damaged key lists straight into the
 * settings and reads them after a restart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/input/InputBindings.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/input/InputModule.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"

using game::InputBindings;
using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;
using Action = InputBindings::ActionEnum;

namespace {

class InputBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folder; leftovers under the same name are cleared before the first start.
        folder = std::filesystem::temp_directory_path() /
                 ("quillibar-bindings-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Start();
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(folder);
    }
    void Start() {
        app.emplace(platform::ApplicationConfig{});
        platform::DataPaths::SetSettingsPath(folder.string());
        platform::DataPaths::SetPersistentDataPath(folder.string());
        platform::InputModule::Install(*app);
    }
    void Stop() {
        if (!app) return;
        // Has to come before the reset: pending writes must be in the folder before the next Start
        // reads it or TearDown deletes it.
        platform::BackgroundWriter::Current().Flush();
        app.reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    std::filesystem::path folder;
    std::optional<platform::Application> app;
};

// Binding a key another action has gives that action the rebound one's old key, so every action
// keeps a key; the choice survives a restart and the defaults come back on reset.
TEST_F(InputBindingsTest, RebindingSwapsWithTheActionThatHadTheKeyAndIsKept) {
    EXPECT_EQ(InputBindings::KeysText(Action::Jump), "Space / Up");
    EXPECT_EQ(InputBindings::ButtonsText(Action::Switch), "X / B");
    // Jump gives up Space and Up for Left Shift alone. Switch loses Left Shift and gets Jump's
    // first key, Space, at the end of its list; Up does not move over with it.
    InputBindings::BindKey(Action::Jump, KeyCodeEnum::LeftShift);
    EXPECT_EQ(InputBindings::KeysText(Action::Jump), "Left Shift");
    EXPECT_EQ(InputBindings::KeysText(Action::Switch), "Right Shift / Down / Left Ctrl / Space");
    InputBindings::BindButton(Action::Pause, ControllerButtonEnum::South);
    EXPECT_EQ(InputBindings::ButtonsText(Action::Pause), "A");
    EXPECT_EQ(InputBindings::ButtonsText(Action::Jump), "Start");

    Restart();
    EXPECT_EQ(InputBindings::KeysText(Action::Jump), "Left Shift");
    EXPECT_EQ(InputBindings::KeysText(Action::Switch), "Right Shift / Down / Left Ctrl / Space");
    EXPECT_EQ(InputBindings::ButtonsText(Action::Pause), "A");

    // The bound key plays: held, pressed and released through the input step.
    platform::HeadlessRunner frames(*app);
    platform::ScriptedInput& input = platform::InputModule::Current()->Scripted();
    input.KeyDown(KeyCodeEnum::LeftShift);
    frames.Step(1);
    EXPECT_TRUE(InputBindings::Pressed(Action::Jump));
    EXPECT_TRUE(InputBindings::Held(Action::Jump));
    EXPECT_FALSE(InputBindings::Held(Action::Switch));
    input.KeyUp(KeyCodeEnum::LeftShift);
    frames.Step(1);
    EXPECT_TRUE(InputBindings::Released(Action::Jump));

    InputBindings::ResetToDefaults();
    EXPECT_EQ(InputBindings::KeysText(Action::Jump), "Space / Up");
    // The restart shows that the reset was stored too and did not just change the lists in memory.
    Restart();
    EXPECT_EQ(InputBindings::KeysText(Action::Switch), "Left Shift / Right Shift / Down / Left Ctrl");
}

// Stored lists that name nothing known, or repeat themselves, never leave an action without keys.
TEST_F(InputBindingsTest, DamagedStoredListsReadAsTheDefaultsOrWhatTheyNameRightly) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A list without a known key falls back to the defaults. Otherwise unknown names and repeats
    // drop out, so J,J,Bogus,K leaves J / K, and only the first four keys count, so E and F are
    // cut.
    const Case cases[] = {{"", "Space / Up"},
                          {"Nonsense,,", "Space / Up"},
                          {"None", "Space / Up"},
                          {"J,J,Bogus,K", "J / K"},
                          {"A,B,C,D,E,F", "A / B / C / D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::StoredSettings::SetString(InputBindings::KeyboardSettingKey(Action::Jump), c.stored);
        Restart();
        EXPECT_EQ(InputBindings::KeysText(Action::Jump), c.shown);
    }
}

}  // namespace
