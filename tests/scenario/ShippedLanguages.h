#pragma once

// What the layout checks run through: every language the game ships a string table for, at the
// two screen shapes the game is laid out for.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/localization/LanguageCode.h"

namespace scenariotest {

struct ShippedLanguage {
    std::string table;  ///< the string table's file name without extension: "LocalizedStrings_en"
    std::string name;   ///< the language's name in it: "en"
    std::optional<game::VXLocalization::LanguageCode> code;  ///< none where the name is no known language
};

/// The string tables under assets/LocalizedData, one a language, in the folder's order.
inline std::vector<ShippedLanguage> ShippedLanguages() {
    static constexpr std::string_view kPrefix = "LocalizedStrings_";
    std::vector<ShippedLanguage> languages;
    const std::string tables = std::string(QUILLIBAR_ASSETS_DIR) + "/LocalizedData";
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
        std::string table = entry.path().stem().string();
        if (!table.starts_with(kPrefix)) continue;
        std::string name = table.substr(kPrefix.size());
        auto code = game::VXLocalization::LanguageCodeFromName(name);
        languages.push_back({std::move(table), std::move(name), code});
    }
    return languages;
}

/// The screen shapes (in pixels) the layout is checked at: 16:9 and 2.17:1.
inline constexpr std::pair<int, int> kLayoutShapes[] = {{1920, 1080}, {2344, 1080}};

}  // namespace scenariotest
