/*
 * Loads the JSON string tables once into a shared structure and runs four tests on it. A table is
 * a bare array of texts, so a text belongs to a key by its index alone, and most checks walk the
 * key list and a table side by side. The keys in use are gathered separately, from the level
 * catalogue, the C++ sources and the level files, and compared with the key list. The last test
 * opens the real fonts and looks up each character of each table in them.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/localization/LanguageCode.h"
#include "platform/core/Application.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

// The shipped string tables against the game: every key the game or a level uses is in every
// table, each table's font draws all its characters, and no translation is left in English.
namespace {

namespace fs = std::filesystem;
using game::VXLocalization::LanguageCodeFromName;
using game::VXLocalization::LanguageCodeFromNumber;
using nlohmann::json;

const fs::path kAssets = QUILLIBAR_ASSETS_DIR;
// Built from kAssets, so it has to stay below it: globals of one source file are initialised in
// the order they are written.
const fs::path kData = kAssets / "LocalizedData";
// The tables that must exist. The tests loop over what the directory holds, so a further table is
// checked too, though its absence would go unnoticed.
const char* const kShipped[] = {"EN", "DE", "FR", "ES", "IT", "PT", "PT_BR", "SV", "RU", "PL", "JA", "ZH"};

// With exceptions off, a missing file or broken JSON comes back as a discarded value, which is
// neither array nor object. Callers have to check the type before they use it.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::vector<std::string> Strings(const fs::path& file) {
    json value = Read(file);
    std::vector<std::string> out;
    if (!value.is_array()) {
        ADD_FAILURE() << file << " is no JSON array";
        return out;
    }
    for (const json& entry : value) {
        // Dropping an entry moves all later texts one index down, so the table also fails the size
        // check against the keys.
        if (!entry.is_string()) {
            ADD_FAILURE() << file << " holds a value that is no string";
            continue;
        }
        out.push_back(entry.get<std::string>());
    }
    return out;
}

// keys[i] and texts[code][i] belong together; nothing else ties a text to its key.
struct Tables {
    std::vector<std::string> keys;
    std::map<std::string, std::vector<std::string>> texts;  // by language code name
};

const Tables& Shipped() {
    // Built on the first call and then shared, so a failure while loading is reported in whichever
    // test asks first.
    static const Tables tables = [] {
        Tables t;
        t.keys = Strings(kData / "LocalizedKeys.json");
        for (const auto& entry : fs::directory_iterator(kData)) {
            const std::string name = entry.path().stem().string();
            // The prefix is 17 characters long, so LocalizedStrings_PT_BR.json is stored under
            // "PT_BR". Other files in the folder, such as the key list, are passed over.
            if (name.starts_with("LocalizedStrings_")) t.texts[name.substr(17)] = Strings(entry.path());
        }
        return t;
    }();
    return tables;
}

// Keys named in code (`LocalizedString("Key")`, the screens' `Localized("Key")`, a
// LocalizedUIText or LocalizedColorUIText made with its key; keys built
// at run time, like the level names, come from the catalogue) and in level files.
std::set<std::string> KeysTheGameUses() {
    std::set<std::string> keys;
    json catalogue = Read(kAssets / "GameStaticData.json");
    // Level names never appear as literals in code, so their keys are put together here from the
    // prefix and the level's ID.
    for (const json& world : catalogue["worlds"])
        for (const json& level : world["levels"])
            keys.insert("LevelName" + level["levelID"].get<std::string>());
    // Matches just a string literal that is the sole argument:
    // AddComponent<LocalizedUIText>("Play") yields Play, while a call with a second argument or a
    // variable yields nothing. A new way of naming keys in code has to be added here, or its keys
    // go unchecked.
    const std::regex named(
        R"re((?:LocalizedString|Localized|LocalizedUIText>|LocalizedUIText|LocalizedColorUIText>|LocalizedColorUIText|SetKey)\(\s*"([^"]+)"\s*\))re");
    for (const char* folder : {"src", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUILLIBAR_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it needs a name that outlives the
            // loop; a temporary would leave them dangling.
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), named), end; it != end; ++it)
                keys.insert((*it)[1].str());
        }
    }
    for (const auto& entry : fs::directory_iterator(kAssets / "levels")) {
        if (entry.path().extension() != ".json") continue;
        json level = Read(entry.path());
        // A level without objects counts as an empty list, and objects without a string key are
        // skipped.
        for (const json& object : level.value("objects", json::array()))
            if (object.contains("key") && object["key"].is_string())
                keys.insert(object["key"].get<std::string>());
    }
    return keys;
}

TEST(StringTables, EveryShippedLanguageHasATextForEveryKey) {
    const Tables& t = Shipped();
    ASSERT_FALSE(t.keys.empty());
    std::set<std::string> unique;
    for (const std::string& key : t.keys)
        EXPECT_TRUE(unique.insert(key).second) << "key listed twice: " << key;
    for (const char* code : kShipped) EXPECT_TRUE(t.texts.contains(code)) << "no table for " << code;
    for (const auto& [code, texts] : t.texts) {
        EXPECT_TRUE(LanguageCodeFromName(code)) << "LocalizedStrings_" << code << " names no language code";
        EXPECT_EQ(texts.size(), t.keys.size()) << code << ": one text per key, in the keys' order";
        // Bounded by both sizes, because the size check above reports a mismatch but lets the test
        // go on.
        for (std::size_t i = 0; i < texts.size() && i < t.keys.size(); ++i)
            EXPECT_FALSE(texts[i].empty()) << code << ": " << t.keys[i] << " is empty";
    }
}

TEST(StringTables, EveryKeyTheGameUsesIsListed) {
    const Tables& t = Shipped();
    const std::set<std::string> listed(t.keys.begin(), t.keys.end());
    const std::set<std::string> used = KeysTheGameUses();
    // Without a lower bound, a scan that found nothing would pass the loop below unnoticed.
    EXPECT_GE(used.size(), 9u) << "the level names at least";
    for (const std::string& key : used) EXPECT_TRUE(listed.contains(key)) << "used but in no table: " << key;
}

// Placeholders and markup are the same in every language, so a text that slid to another key's
// place or lost an argument shows.
std::multiset<std::string> Markers(const std::string& text) {
    // "<color=red>{0}</color>" gives three markers. A multiset ignores their order, so a
    // translation may swap {0} and {1} but may not drop or double one.
    static const std::regex marker(R"(\{\d+\}|#COLOR\d|</?(?:color|size)[^>]*>)");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), marker), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

TEST(StringTables, TranslationsAreTranslated) {
    const Tables& t = Shipped();
    const auto& english = t.texts.at("EN");
    std::set<std::string> allowed;
    for (const std::string& key : Strings(kData / "SameAsEnglish.json")) allowed.insert(key);
    static const std::regex letter("[A-Za-z]");
    for (const auto& [code, texts] : t.texts) {
        // With unequal sizes the indexes no longer pair the same key; the size check in the first
        // test reports that case.
        if (code == "EN" || texts.size() != english.size()) continue;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& key = t.keys[i];
            EXPECT_EQ(Markers(texts[i]), Markers(english[i])) << code << ": " << key << " = " << texts[i];
            // A text without any ASCII letter, such as "100%", may equal the English one without
            // being listed.
            if (texts[i] == english[i] && !allowed.contains(key) && std::regex_search(texts[i], letter))
                ADD_FAILURE() << code << ": " << key << " is the English text \"" << texts[i]
                              << "\" (names and numbers go in SameAsEnglish.json)";
        }
    }
}

TEST(StringTables, EachTablesFontHasEveryCharacter) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    ASSERT_EQ(TTF_Init(), 0);
    std::map<int, std::string> fontOf;  // language number -> resource path
    for (const json& entry : Read(kData / "LocalizationFonts.json")) {
        ASSERT_TRUE(LanguageCodeFromNumber(entry["languageCode"].get<long long>()));
        fontOf[entry["languageCode"].get<int>()] = entry["font"].get<std::string>();
    }
    for (const auto& [code, texts] : Shipped().texts) {
        const int number = static_cast<int>(*LanguageCodeFromName(code));
        // A language without an entry in the font file is checked against the default font.
        const std::string font = fontOf.contains(number) ? fontOf[number] : platform::Font::kDefaultPath;
        // The glyphs of the font and of the fonts it falls back to, as the interface draws them.
        std::vector<TTF_Font*> chain;
        for (auto f = platform::Font::Load(font); f; f = f->Fallback()) {
            TTF_Font* ttf = TTF_OpenFont(f->File().c_str(), 16);
            ASSERT_TRUE(ttf) << f->File();
            chain.push_back(ttf);
        }
        ASSERT_FALSE(chain.empty()) << code << ": no font " << font;
        // A set, so a character used in many texts is reported once per table.
        std::set<uint32_t> missing;
        for (const std::string& text : texts) {
            std::size_t at = 0;
            while (at < text.size()) {
                // Next moves the index past the character it decodes, which is what ends this
                // loop.
                const uint32_t c = platform::Utf8::Next(text, at);
                if (c == platform::Utf8::kReplacement) ADD_FAILURE() << code << ": a text is not valid UTF-8";
                // A line break needs no glyph.
                bool drawn = c == '\n';
                for (TTF_Font* ttf : chain) drawn = drawn || TTF_GlyphIsProvided32(ttf, c);
                if (!drawn) missing.insert(c);
            }
        }
        for (uint32_t c : missing)
            ADD_FAILURE() << code << ": " << font << " has no glyph for U+" << std::hex << c;
        // Fonts have to be closed before TTF_Quit shuts the library down.
        for (TTF_Font* ttf : chain) TTF_CloseFont(ttf);
    }
    TTF_Quit();
}

}  // namespace
