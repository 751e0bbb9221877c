#include <gtest/gtest.h>

#include <filesystem>

#include "DataTestFolder.h"
#include "game/data/ProgressJson.h"
#include "game/data/SerializationHelpers.h"
#include "platform/core/Application.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::LogSeverityEnum;

GameDynamicData SampleRecords() {
    GameDynamicData data;
    data.CurrentPlayerData().WorldData(1).SetLevelData(
        3, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, false, 31.25f));
    data.CurrentPlayerData().SetLastPlayedLevel(1, 3);
    return data;
}

class SerializationHelpersTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(testing::FileBytes(path), *SerializationHelpers::SerializeObject(SampleRecords()));
}

TEST_F(SerializationHelpersTest, FailedWriteIsLoggedAndLeavesTheOldFile) {
    const fs::path path = _folder / "progress.dat";
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(path.string(), SampleRecords()));
    const std::vector<uint8_t> before = testing::FileBytes(path);

    // A folder in the way of the path: nothing can be written there.
    const fs::path blocked = _folder / "blocked";
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(SerializationHelpers::SerializeObjectToFile(blocked.string(), GameDynamicData()));
    EXPECT_FALSE(SerializationHelpers::SerializeObjectToFile(
        (_folder / "no" / "such" / "folder.dat").string(), GameDynamicData()));
    EXPECT_TRUE(_app.GetLog().Contains("Caught serialization exception! ", LogSeverityEnum::Error));
    EXPECT_EQ(testing::FileBytes(path), before);
}

TEST_F(SerializationHelpersTest, RefusesStreamsThatAreNoUsableProgress) {
    // A stream the serializer accepts but whose current player does not exist.
    std::string error;
    const auto orphan = ProgressJson::FromJson(R"({"players": null, "currentPlayerNum": 4})", error);
    ASSERT_TRUE(orphan) << error;
    const std::vector<uint8_t> bytes = *SerializationHelpers::SerializeObject(*orphan);
    EXPECT_FALSE(SerializationHelpers::DeserializeData(bytes));

    const fs::path path = _folder / "orphan.dat";
    testing::WriteBytes(path, bytes);
    const SerializationHelpers::FileReadResult read = SerializationHelpers::ReadFile(path.string());
    EXPECT_TRUE(read.fileExists);
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find("current player number 4"), std::string::npos) << read.error;

    const std::vector<uint8_t> noise = {0, 1, 0, 0, 0, 0xFF};
    EXPECT_FALSE(SerializationHelpers::DeserializeData(noise));
}

TEST_F(SerializationHelpersTest, StoredSettingsFormIsBase64OfTheStream) {
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromStoredSettings("Progress"));

    SerializationHelpers::SerializeObjectToStoredSettings("Progress", SampleRecords());
    const std::string text = platform::StoredSettings::GetString("Progress");
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto read = SerializationHelpers::DeserializeDataFromStoredSettings("Progress");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->CurrentPlayerData().WorldData(1).LevelData(3)->IsFinished());

    platform::StoredSettings::SetString("Progress", "not base64!");
    EXPECT_FALSE(SerializationHelpers::DeserializeDataFromStoredSettings("Progress"));
}

}  // namespace
}  // namespace game
