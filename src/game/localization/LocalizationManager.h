#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/LanguageCode.h"

namespace platform {
class Font;
}

namespace game::VXLocalization {

/// Turns string keys into texts of one language, chosen once per run, and gives that language's
/// font. Loads on first use, from the resource store:
///   LocalizedData/LocalizationSettings   fallback language and whether to always use it
///   LocalizedData/LocalizedKeys          the keys
///   LocalizedData/LocalizedStrings_<CODE> one language's texts, in the order of the keys
///   LocalizedData/LocalizationFonts      a font per language, where one is needed
/// The language is the device's (`platform::DeviceLanguage`), or the fallback when the device's
/// has no texts, is not known, or the settings force the fallback; `SetLanguageOverride` (the
/// game's --language option) puts another in the device's place, and so does the language the
/// player chose on the settings screen (stored setting "Language", a code's name; the option
/// wins over it). The state belongs to the application: a new application loads afresh.
class LocalizationManager {
public:
    static constexpr const char* kLocalizedDataPath = "LocalizedData";
    static constexpr const char* kLocalizedStringsFilePrefix = "LocalizedStrings_";
    static constexpr const char* kLocalizedKeysFileName = "LocalizedKeys";
    static constexpr const char* kLocalizationSettingsFileName = "LocalizationSettings";
    static constexpr const char* kLocalizationFontsFileName = "LocalizationFonts";

    /// The text of `key`; for a key without one, the key itself, with the warning
    /// "Trying to get value for unknown key in localization manager: (<key>)".
    static std::string LocalizedString(std::string_view key);
    /// The current language's font, or null: text elements then keep their own.
    static std::shared_ptr<platform::Font> CurrentLanguageFont();
    /// The language whose texts were loaded (`Undefined` when none could be).
    static LanguageCode CurrentLanguageCode();

    /// Uses `code` instead of the device language, even when the settings force the fallback
    /// (a language without texts still falls back). Only before the first use; false (logged)
    /// after it, since the language is fixed for the run.
    static bool SetLanguageOverride(LanguageCode code);

    /// Stored-settings string: the code name of the language the player chose; absent for the
    /// device's language.
    static constexpr const char* kStoredLanguageKey = "Language";
    /// The player's stored choice, or none (the device's language) when absent or not a code.
    static std::optional<LanguageCode> StoredLanguage();
    /// Stores the player's choice for the next start (`Undefined` returns to the device's
    /// language). The texts of this run stay as they are.
    static void StoreLanguage(LanguageCode code);
    /// The languages that have a string table, in code order.
    static std::vector<LanguageCode> ShippedLanguages();
    /// A language's name in that language ("Deutsch", "日本語"); the code's name for others.
    static std::string NativeLanguageName(LanguageCode code);

    /// `pattern` with "{0}", "{1}", ... replaced by the arguments (for localized patterns).
    static std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

private:
    struct State {
        bool loaded = false;
        std::optional<LanguageCode> languageOverride;
        std::map<std::string, std::string, std::less<>> _localizedStrings;
        LanguageCode _currentLanguageCode = LanguageCode::Undefined;
        std::shared_ptr<platform::Font> _currentLanguageFont;
    };
    static State& Loaded();
    static void Load(State& state);
};

}  // namespace game::VXLocalization
