#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
/// game's --language option) puts another in the device's place. The state belongs to the
/// application: a new application loads afresh.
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
