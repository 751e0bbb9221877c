/*
 * Turns the sample progress data into bytes and back by way of a byte vector, a file and a
 * stored-settings string, and compares what returns with what went in. Input that cannot be read
 * is expected to give an empty optional, and ReadFile adds whether the file existed and an error
 * text. The fixture points the stored settings into a test folder before a test body runs, and
 * keeps an Application alive whose log the failed-write test searches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "DataTestFolder.h"
#include "game/data/SerializationHelpers.h"
#include "platform/core/Application.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"
#include "unit/data/ProgressTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::LogSeverityEnum;

// Builds an equal value on each call, so a test can save one copy and compare against the bytes of
// another. The time 31.25 is a sum of powers of two, which a float holds exactly, so it can be
// compared with plain equality after a round trip.
GameDynamicData SampleRecords() {
    GameDynamicData data;
    data.CurrentPlayerData().WorldData(1).SetLevelData(
        3, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, false, 31.25f));
    data.CurrentPlayerData().SetLastPlayedLevel(1, 3);
    return data;
}

class SerializationHelpersTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the Application already exists when the settings
    // path is set.
    void SetUp() override {
        _folder = testing::FreshTestFolder("serial");
        platform::DataPaths::SetSettingsPath((_folder / "settings").string());
    }

    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    fs::path _folder;
};

TEST_F(SerializationHelpersTest, FileRoundTripAndMissingFile) {
    const std::string path = (_folder / "progress.dat").string();
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromFile(path));
    // ReadFile tells a missing file from an unreadable one: here fileExists is false and the error
    // stays empty, while a refused stream gives fileExists true with an error text.
    const SerializationHelpers::FileReadResult missing = SerializationHelpers::ReadFile(path);
    EXPECT_FALSE(missing.fileExists);
    EXPECT_TRUE(missing.error.empty());

    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(path, SampleRecords()));
    // Written twice: the second save replaces the first whole.
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(path, SampleRecords()));
    std::optional<GameDynamicData> read = SerializationHelpers::DeserializeDataFromFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CurrentPlayerData().WorldData(1).LevelData(3)->Time(), 31.25f);
    EXPECT_EQ(read->CurrentPlayerData().LastPlayedWorldNum(), 1);
    // Equal records must serialize to equal bytes for this to hold, and leftovers from the first
    // save would show up as a difference.
    EXPECT_EQ(testing::FileBytes(path), *SerializationHelpers::SerializeObject(SampleRecords()));
}

TEST_F(SerializationHelpersTest, FailedWriteIsLoggedAndLeavesTheOldFile) {
    const fs::path path = _folder / "progress.dat";
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(path.string(), SampleRecords()));
    const std::vector<uint8_t> before = testing::FileBytes(path);

    // A folder in the way of the path: nothing can be written there.
    const fs::path blocked = _folder / "blocked";
    // The inner folder keeps "blocked" non-empty, so a plain remove of it would fail as well.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(SerializationHelpers::SerializeObjectToFile(blocked.string(), GameDynamicData()));
    // Fails for another reason: the parent folders do not exist, and saving is expected not to
    // create them.
    EXPECT_FALSE(SerializationHelpers::SerializeObjectToFile(
        (_folder / "no" / "such" / "folder.dat").string(), GameDynamicData()));
    EXPECT_TRUE(_app.GetLog().Contains("Caught serialization exception! ", LogSeverityEnum::Error));
    EXPECT_EQ(testing::FileBytes(path), before);
}

// The current player number may lie past the stored array (the lookup grows it); negative and
// absurd numbers make the stream unreadable.
TEST_F(SerializationHelpersTest, CurrentPlayerNumberPastTheArrayIsReadAndAbsurdOnesAreRefused) {
    const fs::path path = _folder / "progress.dat";
    // The stream stores two players, so 0 and 1 fall inside the array while 5 and 999 lie past it.
    for (const int num : {0, 1, 5, 999}) {
        SCOPED_TRACE(num);
        std::optional<GameDynamicData> read =
            SerializationHelpers::DeserializeData(progress_test::StreamWithCurrentPlayer(num));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->CurrentPlayerNum(), num);
        EXPECT_EQ(read->PlayersArray()->size(), 2u);
        // Called for its side effect: with 999 the array must grow from 2 entries to at least
        // 1000.
        read->CurrentPlayerData();
        EXPECT_GT(read->PlayersArray()->size(), static_cast<std::size_t>(num));
        EXPECT_EQ(read->PlayerData(0).LastPlayedLevelNum(), 3) << "the stored player stays where it was";
    }
    // -1 and 1000 sit just outside the accepted range, whose ends 0 and 999 are read above.
    for (const int num :
         {-1, 1000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(num);
        testing::WriteBytes(path, progress_test::StreamWithCurrentPlayer(num));
        const SerializationHelpers::FileReadResult read = SerializationHelpers::ReadFile(path.string());
        EXPECT_TRUE(read.fileExists);
        EXPECT_FALSE(read.data);
        EXPECT_NE(read.error.find("current player number " + std::to_string(num)), std::string::npos)
            << read.error;
    }

    const std::vector<uint8_t> noise = {0, 1, 0, 0, 0, 0xFF};
    EXPECT_FALSE(SerializationHelpers::DeserializeData(noise));
}

TEST_F(SerializationHelpersTest, StoredSettingsFormIsBase64OfTheStream) {
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromStoredSettings("Progress"));

    SerializationHelpers::SerializeObjectToStoredSettings("Progress", SampleRecords());
    const std::string text = platform::StoredSettings::GetString("Progress");
    // Base64 turns 3 bytes into 4 characters and pads the last group with "=", so 10 bytes would
    // give 16 characters.
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto read = SerializationHelpers::DeserializeDataFromStoredSettings("Progress");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->CurrentPlayerData().WorldData(1).LevelData(3)->IsFinished());

    // The space and "!" lie outside the Base64 alphabet, and 11 characters are no multiple of 4.
    platform::StoredSettings::SetString("Progress", "not base64!");
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromStoredSettings("Progress"));
}

}  // namespace
}  // namespace game
