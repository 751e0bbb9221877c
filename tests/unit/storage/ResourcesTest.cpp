/*
 * Checks how asset names are turned into files under the assets root, and which names are turned
 * away. The first test reads the real assets folder; the fixture points the root at a temporary
 * folder with a second one beside it as the forbidden target. Lookups report through their return
 * value and through the application's log, so the tests check both. The root is tied to the
 * application, and a new one starts from the default again.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/storage/Resources.h"
#include "unit/storage/TempFolder.h"

namespace platform {
namespace {

using storagetest::TempFolder;
using storagetest::WriteRaw;

TEST(ResourcesTest, LoadsTheAuthoredAssetsByDefault) {
    Application app{ApplicationConfig{.echoLog = false}};
    EXPECT_EQ(Resources::AssetsRoot(), QUILLIBAR_ASSETS_DIR);
    const auto catalogue = Resources::LoadText("GameStaticData");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->front(), '{');
    EXPECT_EQ(Resources::ResolvePath("GameStaticData"),
              std::string(QUILLIBAR_ASSETS_DIR) + "/GameStaticData.json");
}

class ResourcesFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteRaw(root / "Localization/en.png", "image");
        WriteRaw(root / "Localization/en.json", "{\"hello\": \"Hello\"}");
        // Its stem is "en.bak", so a lookup of "en" must not pick it up.
        WriteRaw(root / "Localization/en.bak.txt", "other stem");
        // The length is given because the text contains a zero byte, at which a plain literal
        // would be cut to 4 characters.
        WriteRaw(root / "Sounds/jump.wav", std::string("RIFF\0\1", 6));
        WriteRaw(outside / "secret.json", "outside");
        Resources::SetAssetsRoot(root.Path());
    }
    // The message quotes the path, so cases that share one log can be told apart.
    bool Refused(const std::string& path) {
        return app.GetLog().Contains("refusing the asset path \"" + path + "\"", LogSeverityEnum::Error);
    }

    // Members are built before SetUp runs, so the application already exists when the root is set.
    Application app{ApplicationConfig{.echoLog = false}};
    TempFolder root;
    TempFolder outside;
};

TEST_F(ResourcesFolderTest, FindsTheFileWhateverItsExtensionPreferringText) {
    EXPECT_EQ(Resources::LoadText("Localization/en"), "{\"hello\": \"Hello\"}");
    EXPECT_EQ(Resources::LoadText("Localization/en.png"), "image") << "a full file name is taken as it is";
    EXPECT_EQ(Resources::LoadText("Localization/en.bak"), "other stem");
    EXPECT_EQ(Resources::LoadText("./Localization/en"), "{\"hello\": \"Hello\"}");
    const auto sound = Resources::LoadBytes("Sounds/jump");
    ASSERT_TRUE(sound);
    // All 6 bytes arrive, including the zero byte in fifth place.
    EXPECT_EQ(sound->size(), 6u);
    EXPECT_TRUE(Resources::Exists("Sounds/jump"));

    EXPECT_FALSE(Resources::LoadText("Localization/fr"));
    EXPECT_FALSE(Resources::LoadText("Missing/en"));
    EXPECT_FALSE(Resources::LoadText("Localization")) << "a folder is no asset";
    EXPECT_TRUE(
        app.GetLog().Contains("no asset \"Localization/fr\" in " + root.Path(), LogSeverityEnum::Warning));
    EXPECT_FALSE(Resources::Exists("Localization/fr"));
}

TEST_F(ResourcesFolderTest, RefusesPathsThatLeaveTheFolder) {
    // Climbs out of the root and into the other temporary folder by its name, which works because
    // both have the same parent.
    const std::string escape = "../" + std::filesystem::path(outside.Path()).filename().string() + "/secret";
    ASSERT_TRUE(std::filesystem::exists(root.Path() + "/" + escape + ".json"))
        << "the escape would work if allowed";
    // Dropping the leading "../" from the escape gives "Localization/../../<outside>/secret": the
    // first step up only returns to the root, the second leaves it. The list also holds an
    // absolute path, a backslash, and a path that merely leads back to the root itself.
    for (const std::string& path :
         {escape, "Localization/../../" + escape.substr(3), outside / "secret.json",
          std::string("Localization\\en"), std::string(), std::string("Localization/..")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_FALSE(Resources::LoadBytes(path));
        EXPECT_FALSE(Resources::ResolvePath(path));
        EXPECT_FALSE(Resources::Exists(path));
        // A refusal is logged as an error of its own, unlike the warning for an asset that is
        // simply not found.
        EXPECT_TRUE(Refused(path));
    }
}

TEST(ResourcesRootTest, RootBelongsToOneApplication) {
    TempFolder root;
    {
        Application app{ApplicationConfig{.echoLog = false}};
        Resources::SetAssetsRoot(root.Path());
        EXPECT_EQ(Resources::AssetsRoot(), root.Path());
    }
    Application next{ApplicationConfig{.echoLog = false}};
    EXPECT_EQ(Resources::AssetsRoot(), QUILLIBAR_ASSETS_DIR);
}

}  // namespace
}  // namespace platform
