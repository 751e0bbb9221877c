/*
 * Tests the player's settings by comparing what LocalSettings returns with what StoredSettings
 * holds under each key. A setter writes to the store, and for the volumes and the leaderboard
 * scope also raises a change event. The getters read the store and fall back to a default when a
 * value is absent, has the wrong type or is out of range. The fixture points the data paths at a
 * temporary folder after creating the application, and the persistence test repeats that order
 * when it starts a second one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LocalSettings.h"
#include "platform/core/Application.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"
#include "support/TempFolder.h"

using game::LeaderboardScope;
using game::LocalSettings;
namespace StoredSettings = platform::StoredSettings;

namespace {

// Each test gets its own application and an empty settings folder of its own, so nothing is
// read from or written to the player's real settings.
class LocalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _app.emplace(platform::ApplicationConfig{.echoLog = false});
        _folder = testsupport::MakeTempFolder("quillibar-localsettings");
        platform::DataPaths::SetSettingsPath(_folder.string());
        platform::DataPaths::SetPersistentDataPath(_folder.string());
    }
    void TearDown() override {
        // The application ends before its folder is deleted, so the folder is still there for
        // whatever happens during shutdown.
        _app.reset();
        std::filesystem::remove_all(_folder);
    }

    // Optional so that a test can end the application and start another within its own body.
    std::optional<platform::Application> _app;
    std::filesystem::path _folder;
};

// The folder is empty, so these values come from the defaults and not from the store. Ghosts are
// the one switch here that starts on.
TEST_F(LocalSettingsTest, FreshStoreReadsTheDefaults) {
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 1.0f);
    EXPECT_FALSE(LocalSettings::FlipControls());
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Friends);
    EXPECT_FALSE(LocalSettings::ScreenRecording());
    EXPECT_TRUE(LocalSettings::GhostEnabled());
    EXPECT_EQ(LocalSettings::GraphicsQuality(), LocalSettings::GraphicsQualityEnum::Poor);
}

TEST_F(LocalSettingsTest, WritesGoToTheStoreUnderTheirKeys) {
    LocalSettings::SetMusicVolume(0.25f);
    LocalSettings::SetSoundVolume(0.0f);
    LocalSettings::SetFlipControls(true);
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
    LocalSettings::SetScreenRecording(true);
    LocalSettings::SetGhostEnabled(false);

    // The fallback of -1 is a value none of the setters above wrote, so a missing or differently
    // named key fails the check instead of passing by luck.
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("MusicVolume", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("SoundVolume", -1.0f), 0.0f);
    EXPECT_EQ(StoredSettings::GetInt("FlipControls", -1), 1);
    // The scope is stored as a number, with Everyone as 1.
    EXPECT_EQ(StoredSettings::GetInt("LevelSelelectionLeaderboardScope", -1), 1);
    // The key is shorter than the setting's name. Values already saved under it would no longer be
    // found if it were changed.
    EXPECT_EQ(StoredSettings::GetInt("ScreenRecor", -1), 1);
    EXPECT_EQ(StoredSettings::GetInt("GhostEnabled", -1), 0);

    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.0f);
    EXPECT_TRUE(LocalSettings::FlipControls());
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
    EXPECT_TRUE(LocalSettings::ScreenRecording());
    EXPECT_FALSE(LocalSettings::GhostEnabled());

    // Switching off writes a 0 and does not remove the key, which would read back as -1 here.
    LocalSettings::SetFlipControls(false);
    LocalSettings::SetScreenRecording(false);
    EXPECT_EQ(StoredSettings::GetInt("FlipControls", -1), 0);
    EXPECT_EQ(StoredSettings::GetInt("ScreenRecor", -1), 0);
}

// Setters do not compare with the old value, so listeners must cope with being told the same value
// twice.
TEST_F(LocalSettingsTest, EveryWriteRaisesItsEventEvenWhenUnchanged) {
    std::vector<float> music;
    std::vector<float> sound;
    std::vector<LeaderboardScope> scopes;
    // The callbacks hold references to the vectors. The vectors are declared first and therefore
    // destroyed last, after the subscriptions.
    auto musicSub =
        LocalSettings::MusicVolumeHasChangedEvent().Subscribe([&](float v) { music.push_back(v); });
    auto soundSub =
        LocalSettings::SoundVolumeHasChangedEvent().Subscribe([&](float v) { sound.push_back(v); });
    auto scopeSub = LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent().Subscribe(
        [&](LeaderboardScope s) { scopes.push_back(s); });

    LocalSettings::SetMusicVolume(0.7f);
    LocalSettings::SetMusicVolume(0.7f);
    LocalSettings::SetSoundVolume(0.0f);
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
    // These two have no event; their readers look at the store each time.
    LocalSettings::SetFlipControls(true);
    LocalSettings::SetScreenRecording(true);

    // Writing 0.7 twice gives two entries. Exact comparison holds because the listener receives
    // the same float that was passed in.
    EXPECT_EQ(music, (std::vector<float>{0.7f, 0.7f}));
    EXPECT_EQ(sound, (std::vector<float>{0.0f}));
    EXPECT_EQ(scopes,
              (std::vector<LeaderboardScope>{LeaderboardScope::Everyone, LeaderboardScope::Everyone}));

    // A listener that went away is not called again.
    musicSub.Reset();
    LocalSettings::SetMusicVolume(0.1f);
    // The volume has now been written three times, but the third write came after the reset, so
    // the count stays at 2.
    EXPECT_EQ(music.size(), 2u);
}

TEST_F(LocalSettingsTest, OddStoredValuesReadSafely) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*store)();
        bool flip;
        bool recording;
        bool ghost;
        LeaderboardScope scope;
        float music;
    };
    // The switches lean towards their defaults. Flip and recording stay off for 2, and flip also
    // for -1, while ghosts stay on for 2 and go off for a stored 0. A value of the wrong type
    // counts as absent: the string "0" leaves ghosts on, and an integer 1 for the music gives 0.4
    // and not full volume. NaN also gives 0.4, but a stored 0.0 is a real choice of silence and is
    // kept.
    const Case cases[] = {
        {"flip stored as 2", [] { StoredSettings::SetInt("FlipControls", 2); }, false, false, true,
         LeaderboardScope::Friends, 0.4f},
        {"flip stored as -1", [] { StoredSettings::SetInt("FlipControls", -1); }, false, false, true,
         LeaderboardScope::Friends, 0.4f},
        {"flip stored as a string", [] { StoredSettings::SetString("FlipControls", "1"); }, false, false,
         true, LeaderboardScope::Friends, 0.4f},
        {"recording stored as 0", [] { StoredSettings::SetInt("ScreenRecor", 0); }, false, false, true,
         LeaderboardScope::Friends, 0.4f},
        {"recording stored as 2", [] { StoredSettings::SetInt("ScreenRecor", 2); }, false, false, true,
         LeaderboardScope::Friends, 0.4f},
        {"scope stored as 7", [] { StoredSettings::SetInt("LevelSelelectionLeaderboardScope", 7); }, false,
         false, true, LeaderboardScope::Friends, 0.4f},
        {"music stored as an int", [] { StoredSettings::SetInt("MusicVolume", 1); }, false, false, true,
         LeaderboardScope::Friends, 0.4f},
        {"music stored as NaN",
         [] { StoredSettings::SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()); }, false,
         false, true, LeaderboardScope::Friends, 0.4f},
        {"music stored as 0", [] { StoredSettings::SetFloat("MusicVolume", 0.0f); }, false, false, true,
         LeaderboardScope::Friends, 0.0f},
        {"ghost stored as 0", [] { StoredSettings::SetInt("GhostEnabled", 0); }, false, false, false,
         LeaderboardScope::Friends, 0.4f},
        {"ghost stored as 2", [] { StoredSettings::SetInt("GhostEnabled", 2); }, false, false, true,
         LeaderboardScope::Friends, 0.4f},
        {"ghost stored as a string", [] { StoredSettings::SetString("GhostEnabled", "0"); }, false, false,
         true, LeaderboardScope::Friends, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, one case would leak into the next: the music volume of 0 would still be
        // stored when the first ghost case expects 0.4.
        StoredSettings::DeleteAll();
        c.store();
        // All five settings are checked in each case, so an odd value under one key is also shown
        // not to disturb the others.
        EXPECT_EQ(LocalSettings::FlipControls(), c.flip);
        EXPECT_EQ(LocalSettings::ScreenRecording(), c.recording);
        EXPECT_EQ(LocalSettings::GhostEnabled(), c.ghost);
        EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), c.scope);
        EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), c.music);
    }
}

TEST_F(LocalSettingsTest, ValuesSurviveSavingAndANewApplication) {
    LocalSettings::SetMusicVolume(0.55f);
    LocalSettings::SetFlipControls(true);
    // Saves explicitly before the application goes away, so the test does not depend on anything
    // being written at shutdown.
    StoredSettings::Save();

    // A later run of the game reads the same folder afresh.
    _app.reset();
    _app.emplace(platform::ApplicationConfig{.echoLog = false});
    // Set again once the new application exists, so that the reads below go to the folder saved
    // above.
    platform::DataPaths::SetSettingsPath(_folder.string());
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.55f);
    EXPECT_TRUE(LocalSettings::FlipControls());
    // The sound volume was never set, so it must still give its default beside the values that
    // were loaded.
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 1.0f);
}

}  // namespace
