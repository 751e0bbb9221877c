/*
 * Checks how the game's configuration is loaded from a JSON asset, kept as one shared instance and
 * refused when it is malformed. The fixture points the asset root at a temporary folder, so a test
 * writes its asset first and then asks for the instance, which triggers the load. Launch counts
 * and the sign-in switch go through the stored settings, while warnings and refusals are read back
 * from the application's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/services/TavrinConfig.h"
#include "platform/core/Application.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "platform/storage/StoredSettings.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using platform::LogSeverityEnum;

class TavrinConfigTest : public ::testing::Test {
protected:
    // Runs after both members are built, so the application already exists when the asset root is
    // changed, and no asset is there until a test writes one.
    void SetUp() override { platform::Resources::SetAssetsRoot(_root.Path()); }
    void WriteAsset(const std::string& text) { std::ofstream(_root / "TavrinConfig.json") << text; }

    // Of this test alone: other test programs and checkouts run the same tests at the same time;
    // it outlives the application, which writes its settings there as it goes.
    testsupport::TempFolder _root{"quillibar-tavrin-config"};
    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
};

TEST_F(TavrinConfigTest, LoadsLeaderboardsInOrderAndIgnoresOtherModules) {
    WriteAsset(R"({"usesTavrinAds": true,
                   "leaderboards": [{"localIdentifier": "A", "googleIdentifier": "gA", "appleIdentifier": "aA"},
                                    {"localIdentifier": "B", "googleIdentifier": "gB"}]})");
    const TavrinConfig* config = TavrinConfig::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->Leaderboards().size(), 2u);
    EXPECT_EQ(config->Leaderboards()[0].appleIdentifier, "aA");
    EXPECT_EQ(config->FindLeaderboard("B")->googleIdentifier, "gB");
    // B was written without this key, so an optional identifier that is absent reads as empty text
    // and does not refuse the asset.
    EXPECT_EQ(config->Leaderboards()[1].steamIdentifier, "");
    EXPECT_EQ(config->FindLeaderboard("C"), nullptr);
    // Loaded once and kept.
    EXPECT_EQ(TavrinConfig::Instance(), config);
}

TEST_F(TavrinConfigTest, MissingAssetWarnsUntilOneIsThere) {
    EXPECT_EQ(TavrinConfig::Instance(), nullptr);
    EXPECT_TRUE(_app.GetLog().Contains(
        "[TavrinSOSingleton<TavrinConfig>] not created! Create it and put it in Assets/Kelvormand/Resources.",
        LogSeverityEnum::Warning));
    // A failed load is not remembered: the next call looks for the asset again and finds this one.
    // An empty list is a valid configuration.
    WriteAsset(R"({"leaderboards": []})");
    ASSERT_NE(TavrinConfig::Instance(), nullptr);
    EXPECT_TRUE(TavrinConfig::Instance()->Leaderboards().empty());
}

// With "countEditorLaunches" every load of the asset (once per launch) counts one launch.
TEST_F(TavrinConfigTest, LoadsCountLaunchesWhenAsked) {
    platform::DataPaths::SetSettingsPath(_root.Path());
    platform::DataPaths::SetPersistentDataPath(_root.Path());
    WriteAsset(R"({"countEditorLaunches": true})");
    EXPECT_EQ(TavrinConfig::NumberOfLaunches(), 0);
    ASSERT_NE(TavrinConfig::Instance(), nullptr);
    TavrinConfig::Instance();
    EXPECT_EQ(TavrinConfig::NumberOfLaunches(), 1) << "loaded once per run";
    // Dropping the kept instance makes the next call read the asset again, which stands for a
    // second launch within one process.
    TavrinConfig::SetInstance(nullptr);
    TavrinConfig::Instance();
    EXPECT_EQ(TavrinConfig::NumberOfLaunches(), 2);
    std::string error;
    EXPECT_TRUE(TavrinConfig::FromJson(R"({"countEditorLaunches": true})", error));
    EXPECT_EQ(TavrinConfig::NumberOfLaunches(), 2) << "reading a text is no launch";
    // The inverted auto sign-in switch: absent reads true; false is stored as 1.
    EXPECT_TRUE(TavrinConfig::ShouldAutoSignIn());
    TavrinConfig::SetShouldAutoSignIn(false);
    // The fallback of -1 differs from both stored values, so a key that was never written cannot
    // pass for a 1.
    EXPECT_EQ(platform::StoredSettings::GetInt(TavrinConfig::m_ShouldAutoSignInKey, -1), 1);
    platform::BackgroundWriter::Current().Flush();
}

TEST_F(TavrinConfigTest, RefusedAssetCountsAsMissing) {
    // Each text is paired with a fragment its error must contain. For wrong entries that is the
    // path to the field with its index, as in leaderboards[0].
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"leaderboards": {}})", "leaderboards: expected an array"},
        {R"({"leaderboards": [{"localIdentifier": "A", "googleIdentifier": 5}]})",
         "leaderboards[0].googleIdentifier"},
        {R"({"leaderboards": [{"googleIdentifier": "g"}]})", "leaderboards[0].localIdentifier"},
    };
    for (const auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(TavrinConfig::FromJson(text, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << text << " gave " << error;
    }
    // Uses the text whose leaderboards is an object, so the logged reason begins with that field's
    // name.
    WriteAsset(cases[1].first);
    EXPECT_EQ(TavrinConfig::Instance(), nullptr);
    EXPECT_TRUE(_app.GetLog().Contains("[TavrinConfig] Refusing the configuration TavrinConfig: leaderboards",
                                       LogSeverityEnum::Error));
}

}  // namespace
}  // namespace game
