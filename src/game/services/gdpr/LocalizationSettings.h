#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::Tavrin::Gdpr::Localization {

/// Fonts for some languages: `LanguageCode` lists codes separated by commas (blanks ignored).
struct FontOverride {
    std::string LanguageCode;
    std::string Font;
};

/// The consent window's translations: a CSV table whose first row names the languages ("Deutsch
/// [de]") and whose other rows give a text id and its text per language.
class LocalizationSettings {
public:
    /// Reads the table (empty lines ignored).
    explicit LocalizationSettings(const std::string& csv, std::vector<FontOverride> fontOverrides = {});

    /// Chooses the column for `languageCode` (the device's language and region when empty): the
    /// first header holding "[code]" (underscores read as hyphens), else "[code less its last
    /// part]", else the first language column (logged). A row shorter than that column reads as
    /// an empty text (logged once per row).
    void SetLanguage(std::string languageCode);
    /// The text of `id` in the chosen language; empty (logged as an error) when there is none.
    std::string Get(const std::string& id) const;
    /// Whether the chosen language has a text for `id` (asks without logging).
    bool Has(const std::string& id) const { return _currentTranslations.contains(id); }
    /// The first override listing the current code exactly (as given, underscores kept).
    std::optional<FontOverride> GetFontOverride() const;

    const std::string& CurrentLanguageCode() const { return _currentLanguageCode; }
    const std::string& CurrentTranslatedLanguage() const { return _currentTranslatedLanguage; }

    /// The device's language code ("pt") and its language-and-region identifier ("pt_BR").
    static std::string GetSystemLanguageCode();
    static std::string GetSystemRegionCode();

private:
    std::vector<FontOverride> _fontOverrides;
    std::vector<std::string> _csvHeaders;
    std::vector<std::vector<std::string>> _csvRows;
    std::map<std::string, std::string> _currentTranslations;
    std::string _currentLanguageCode;
    std::string _currentTranslatedLanguage;
};

}  // namespace game::Tavrin::Gdpr::Localization
