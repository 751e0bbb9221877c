/*
 * Checks how the localization manager picks a language and maps keys to texts and fonts. The tests
 * write small JSON tables into a temporary folder, start an application with a chosen list of
 * device locales, and then query the static manager. Tables have to be written before the first
 * query after Start, because the language is fixed once loaded. A new Start makes the manager
 * choose afresh, which the loops over cases rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUIText.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/StandInDevice.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "unit/storage/TempFolder.h"

namespace {

using game::VXLocalization::LanguageCode;
using game::VXLocalization::LanguageCodeName;
using game::VXLocalization::LocalizationManager;
using platform::Locale;

// The JSON files refer to languages by these numbers, 44 for EN for example, so a shifted enum
// would make existing settings and font lists name other languages.
static_assert(static_cast<int>(LanguageCode::DE) == 37 && static_cast<int>(LanguageCode::EN) == 44 &&
              static_cast<int>(LanguageCode::ES) == 57 && static_cast<int>(LanguageCode::FR) == 82 &&
              static_cast<int>(LanguageCode::HI) == 94 && static_cast<int>(LanguageCode::HE) == 95 &&
              static_cast<int>(LanguageCode::PT_BR) == 148 && static_cast<int>(LanguageCode::ZH) == 199 &&
              static_cast<int>(LanguageCode::ZU) == 204);

// A string-table folder of the test's own, and an application whose device speaks `locales`.
class LocalizationTest : public ::testing::Test {
protected:
    // Declared before app, so the application is destroyed first, while its files still exist.
    storagetest::TempFolder folder;
    std::unique_ptr<platform::Application> app;

    // Makes the folder if a test has deleted it, and replaces a file of the same name. The stream
    // is a temporary and closes at the end of its statement, so the text is written out on return.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder.Path() + "/LocalizedData");
        std::ofstream(folder / ("LocalizedData/" + name)) << text;
    }
    void WriteDefaultTables() {
        Write("LocalizationSettings.json",
              R"({"fallbackLanguageCode": 44, "forceUseFallbackLanguage": false})");
        // Keys and texts are matched by position: "Restart" is second here, so SV gives its second
        // text, "Börja om".
        Write("LocalizedKeys.json", R"(["Paused", "Restart"])");
        Write("LocalizedStrings_EN.json", R"(["Paused", "Restart"])");
        Write("LocalizedStrings_SV.json", R"(["Pausat", "Börja om"])");
        Write("LocalizedStrings_JA.json", R"(["一時停止中", "リスタート"])");
    }
    void Start(std::vector<Locale> locales) {
        // Assigning alone would construct the new application before destroying the old one.
        app.reset();  // one application at a time
        app = std::make_unique<platform::Application>(platform::ApplicationConfig{.echoLog = false});
        platform::Resources::SetAssetsRoot(folder.Path());
        platform::Device::SetCurrent(std::make_unique<platform::StandInDevice>(std::move(locales)));
    }
    void TearDown() override {
        if (app) platform::Resources::SetAssetsRoot("");
    }
    bool Warned(const std::string& text) const {
        return app->GetLog().Contains(text, platform::LogSeverityEnum::Warning);
    }
};

TEST_F(LocalizationTest, DeviceLanguageChoosesTheTableElseTheFallback) {
    WriteDefaultTables();
    struct Case {
        std::vector<Locale> locales;
        LanguageCode expected;
        const char* paused;
    };
    // The second case shows that the first locale decides: sv has a table, but it is not tried
    // after hi.
    const Case cases[] = {
        {{{"sv", "SE", ""}}, LanguageCode::SV, "Pausat"},
        {{{"hi", "IN", ""}, {"sv", "SE", ""}}, LanguageCode::EN, "Paused"},  // Hindi is Undefined
        {{}, LanguageCode::EN, "Paused"},                                    // no list at all
        {{{"de", "DE", ""}}, LanguageCode::EN, "Paused"},                    // no German table here
        {{{"ja", "JP", ""}}, LanguageCode::JA, "一時停止中"},
    };
    for (const Case& k : cases) {
        Start(k.locales);
        EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), k.expected) << LanguageCodeName(k.expected);
        EXPECT_EQ(LocalizationManager::LocalizedString("Paused"), k.paused);
        EXPECT_FALSE(app->GetLog().Contains("LocalizedStrings_DE")) << "a missing device table is silent";
    }
}

TEST_F(LocalizationTest, ForcedFallbackAndTheLanguageOption) {
    WriteDefaultTables();
    Write("LocalizationSettings.json", R"({"fallbackLanguageCode": 44, "forceUseFallbackLanguage": true})");
    Start({{"sv", "SE", ""}});
    EXPECT_EQ(LocalizationManager::LocalizedString("Restart"), "Restart");

    // A fresh Start is needed because the lookup above has already loaded a language, and an
    // override is accepted only before that.
    Start({{"sv", "SE", ""}});
    EXPECT_TRUE(LocalizationManager::SetLanguageOverride(LanguageCode::JA)) << "--language beats the forcing";
    EXPECT_EQ(LocalizationManager::LocalizedString("Restart"), "リスタート");
    EXPECT_FALSE(LocalizationManager::SetLanguageOverride(LanguageCode::SV)) << "fixed once loaded";
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::JA);

    Start({});
    // PL has no table here: the fallback steps in and a warning is logged, unlike for a device
    // language without a table.
    LocalizationManager::SetLanguageOverride(LanguageCode::PL);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
    EXPECT_TRUE(Warned("no texts for PL"));
}

TEST_F(LocalizationTest, UnknownKeysAndShortTablesReturnTheKeyWithAWarning) {
    Write("LocalizationSettings.json", R"({"fallbackLanguageCode": 44})");
    // Eleven keys, with K1 twice, against eight texts: the table still loads. K8 at index 7 has
    // the last text; K9 at index 8 has none and is treated like an unknown key.
    Write("LocalizedKeys.json", R"(["K1","K2","K3","K4","K5","K6","K7","K8","K9","K10","K1"])");
    Write("LocalizedStrings_EN.json", R"(["t1","t2","t3","t4","t5","t6","t7","t8"])");
    Start({{"en", "GB", ""}});
    EXPECT_EQ(LocalizationManager::LocalizedString("K8"), "t8");
    EXPECT_EQ(LocalizationManager::LocalizedString("K9"), "K9");
    EXPECT_EQ(LocalizationManager::LocalizedString("K10"), "K10");
    EXPECT_EQ(LocalizationManager::LocalizedString("Nope"), "Nope");
    EXPECT_TRUE(Warned("Trying to get value for unknown key in localization manager: (K9)"));
    EXPECT_TRUE(Warned("Trying to get value for unknown key in localization manager: (Nope)"));
}

TEST_F(LocalizationTest, MissingOrDamagedFilesLeaveKeysOrDefaults) {
    struct Case {
        const char* settings;  // null: no file
        const char* keys;
        const char* english;
        const char* restart;
    };
    // The English text differs from the key, so "Again" proves a table lookup and "Restart" means
    // the key came back as it is. In the last row the key at index 0 is fine by itself, but one
    // entry that is no string makes the whole key list unusable.
    const Case cases[] = {
        {nullptr, R"(["Restart"])", R"(["Again"])", "Again"},  // defaults: EN, not forced
        {"{oops", R"(["Restart"])", R"(["Again"])", "Again"},  // damaged: the same
        {R"({"fallbackLanguageCode": 999})", R"(["Restart"])", R"(["Again"])", "Again"},
        {"{}", nullptr, R"(["Again"])", "Restart"},              // no keys: nothing maps
        {"{}", R"(["Restart"])", nullptr, "Restart"},            // no fallback table
        {"{}", R"(["Restart", 3])", R"(["Again"])", "Restart"},  // a key that is no string
    };
    for (const Case& k : cases) {
        // Otherwise a file from the previous case would still be there when this case wants none.
        std::filesystem::remove_all(folder.Path() + "/LocalizedData");
        if (k.settings) Write("LocalizationSettings.json", k.settings);
        if (k.keys) Write("LocalizedKeys.json", k.keys);
        if (k.english) Write("LocalizedStrings_EN.json", k.english);
        // No case writes an SV table, so the lookup must go through the fallback that the settings
        // choose.
        Start({{"sv", "SE", ""}});
        EXPECT_EQ(LocalizationManager::LocalizedString("Restart"), k.restart)
            << (k.settings ? k.settings : "none");
    }
}

TEST_F(LocalizationTest, FontsPerLanguageReachTextElements) {
    WriteDefaultTables();
    std::filesystem::create_directories(folder.Path() + "/fonts");
    // Must come before Start, which points the assets root at the temporary folder.
    std::filesystem::copy_file(platform::Resources::AssetsRoot() + "/fonts/DroidSansFallbackFull.ttf",
                               folder / "fonts/Cjk.ttf");
    Write("NotAFont.json", "{}");
    // 109 is JA and 172 is SV. Font paths leave out the extension: fonts/Cjk finds Cjk.ttf.
    Write("LocalizationFonts.json", R"([{"languageCode": 109, "font": "fonts/Cjk"},
                                        {"languageCode": 172, "font": "LocalizedData/NotAFont"}])");
    Start({{"ja", "JP", ""}});
    auto font = LocalizationManager::CurrentLanguageFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), "fonts/Cjk");

    auto& label = platform::GameObject::Create("Label");
    auto& text = label.AddComponent<platform::Text>();
    // This component sets both the string and the font of the Text on its object.
    label.AddComponent<game::VXLocalization::LocalizedUIText>("Restart");
    EXPECT_EQ(text.GetText(), "リスタート");
    EXPECT_EQ(text.GetFont(), font);
    auto& other = platform::GameObject::Create("Other");
    auto& otherText = other.AddComponent<platform::Text>();
    other.AddComponent<game::VXLocalization::LocalizedUITextFont>();
    EXPECT_EQ(otherText.GetFont(), font);
    // This object has no Text; adding the component must simply not crash, so nothing is checked.
    platform::GameObject::Create("Bare").AddComponent<game::VXLocalization::LocalizedUIText>("Restart");

    Start({{"sv", "SE", ""}});  // SV (172) names a file that is no font
    EXPECT_FALSE(LocalizationManager::CurrentLanguageFont());
    EXPECT_TRUE(app->GetLog().Contains("is not a font", platform::LogSeverityEnum::Error));
    Start({{"en", "", ""}});  // no entry
    EXPECT_FALSE(LocalizationManager::CurrentLanguageFont());
}

TEST(LocalizationFormat, ReplacesNumberedPlaceholders) {
    EXPECT_EQ(LocalizationManager::Format("Coins {0} / {1}", {"3", "10"}), "Coins 3 / 10");
    EXPECT_EQ(LocalizationManager::Format("{1}{0}{1}", {"a", "b"}), "bab");
    // With one argument, index 2 is out of range and stays as written, like the named placeholder
    // and the unclosed brace.
    EXPECT_EQ(LocalizationManager::Format("{2} {x} {", {"a"}), "{2} {x} {");
}

}  // namespace
