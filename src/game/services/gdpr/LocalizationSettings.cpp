/*
 * Turns a CSV table into a lookup from text id to text for one language at a time. The constructor
 * parses the table once and keeps all rows; `SetLanguage` picks a column and rebuilds the map that
 * `Get` and `Has` read. Until `SetLanguage` has run the map is empty, so `Get` logs an error and
 * returns an empty string for any id. `GetFontOverride` depends on the same call, since it
 * compares against the code stored there.
 */
#include "game/services/gdpr/LocalizationSettings.h"

#include <algorithm>

#include "game/services/gdpr/CsvFileReader.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace game::Tavrin::Gdpr::Localization {

LocalizationSettings::LocalizationSettings(const std::string& csv, std::vector<FontOverride> fontOverrides)
    : _fontOverrides(std::move(fontOverrides)) {
    _csvHeaders.reserve(50);
    _csvRows.reserve(50);
    CsvFileReader reader(csv, CsvFileCommon::EmptyLineBehavior::Ignore);
    if (reader.ReadRow(_csvHeaders)) reader.ReadAll(_csvRows);
}

std::string LocalizationSettings::GetSystemLanguageCode() {
    const auto locales = platform::Device::Current().PreferredLocales();
    return locales.empty() ? std::string("en") : locales.front().language;
}

// Language "pt" with country "BR" gives "pt_BR"; without a country the language stands alone.
std::string LocalizationSettings::GetSystemRegionCode() {
    const auto locales = platform::Device::Current().PreferredLocales();
    if (locales.empty()) return "en";
    return locales.front().country.empty() ? locales.front().language
                                           : locales.front().language + "_" + locales.front().country;
}

void LocalizationSettings::SetLanguage(std::string languageCode) {
    if (languageCode.empty()) languageCode = GetSystemRegionCode();
    // Kept as given, underscores included, because `GetFontOverride` compares with this form; the
    // hyphenated copy below serves the header search.
    _currentLanguageCode = languageCode;
    _currentTranslations.clear();
    std::string code = languageCode;
    std::replace(code.begin(), code.end(), '_', '-');
    auto find = [this](const std::string& wanted) -> int {
        // The brackets are part of the search text, so "pt" does not match a header with
        // "[pt-BR]". Case matters.
        for (std::size_t i = 0; i < _csvHeaders.size(); ++i)
            if (_csvHeaders[i].find("[" + wanted + "]") != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    int column = find(code);
    // One part is dropped, once: "zh-Hans-CN" tries "zh-Hans" but does not go on to "zh".
    if (column < 0 && code.find('-') != std::string::npos) column = find(code.substr(0, code.rfind('-')));
    if (column < 0) {
        platform::Log::Info("[GdprLocalization] Locale header [" + code +
                            "] not found in translations file. Fallback to first language.");
        // Column 0 holds the text ids, so the first language is column 1.
        column = 1;
    }
    _currentTranslatedLanguage =
        column < static_cast<int>(_csvHeaders.size()) ? _csvHeaders[column] : std::string();
    for (const std::vector<std::string>& row : _csvRows) {
        if (row.empty() || row[0].empty()) continue;
        if (column >= static_cast<int>(row.size()))
            platform::Log::Warning("[GdprLocalization] The row of " + row[0] + " has no text for " +
                                   _currentTranslatedLanguage + "; it reads as empty");
        // `emplace` does not overwrite, so when an id occurs twice the first row wins.
        _currentTranslations.emplace(row[0],
                                     column < static_cast<int>(row.size()) ? row[column] : std::string());
    }
}

std::string LocalizationSettings::Get(const std::string& id) const {
    const auto it = _currentTranslations.find(id);
    if (it != _currentTranslations.end()) return it->second;
    platform::Log::Error("[GdprLocalization] Failed to get translations for id (" + id +
                         "), CurrentLocale (" + _currentLanguageCode + ")");
    return {};
}

std::optional<FontOverride> LocalizationSettings::GetFontOverride() const {
    for (const FontOverride& entry : _fontOverrides) {
        std::string codes = entry.LanguageCode;
        codes.erase(std::remove(codes.begin(), codes.end(), ' '), codes.end());
        std::size_t start = 0;
        // With "ja, ko" the blanks go first, then "ja" is compared, `start` becomes 3 and "ko" is
        // compared. After a trailing comma `start` equals the size, which `substr` accepts and
        // answers with an empty string.
        while (start <= codes.size()) {
            const std::size_t comma = codes.find(',', start);
            if (codes.substr(start, comma - start) == _currentLanguageCode) return entry;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return std::nullopt;
}

}  // namespace game::Tavrin::Gdpr::Localization
