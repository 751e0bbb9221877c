#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/LanguageCode.h"

namespace game::VXLocalization {

/// A list of strings: the key list, or one language's texts in the order of the keys.
/// Stored as a JSON array of strings.
class StringList {
public:
    const std::vector<std::string>& Strings() const { return _strings; }
    void Init(std::vector<std::string> strings) { _strings = std::move(strings); }

    /// Reads `json`; nullopt with `error` set when it is no array of strings.
    static std::optional<StringList> Parse(std::string_view json, std::string& error);

private:
    std::vector<std::string> _strings;
};

/// Stored as {"fallbackLanguageCode": 44, "forceUseFallbackLanguage": false}; a missing field
/// keeps its default.
class LocalizationSettings {
public:
    LanguageCode FallbackLanguageCode() const { return _fallbackLanguageCode; }
    bool ForceUseFallbackLanguage() const { return _forceUseFallbackLanguage; }
    void Init(LanguageCode fallbackLanguageCode, bool forceUseFallbackLanguage) {
        _fallbackLanguageCode = fallbackLanguageCode;
        _forceUseFallbackLanguage = forceUseFallbackLanguage;
    }

    static std::optional<LocalizationSettings> Parse(std::string_view json, std::string& error);

private:
    LanguageCode _fallbackLanguageCode = LanguageCode::EN;
    bool _forceUseFallbackLanguage = false;
};

/// A language and the resource path of the object that goes with it (here a font).
class LanguageCodeObjectPair {
public:
    LanguageCodeObjectPair(LanguageCode code, std::string object)
        : _languageCode(code), _object(std::move(object)) {}
    LanguageCode GetLanguageCode() const { return _languageCode; }
    const std::string& LocalizedObject() const { return _object; }

private:
    LanguageCode _languageCode;
    std::string _object;
};

/// Stored as [{"languageCode": 109, "font": "fonts/DroidSansFallbackFull"}, ...].
class LocalizationFonts {
public:
    /// The object of the first pair for `code`; null when there is none.
    const std::string* LocalizedObject(LanguageCode code) const;
    const std::vector<LanguageCodeObjectPair>& Fonts() const { return _fonts; }

    static std::optional<LocalizationFonts> Parse(std::string_view json, std::string& error);

private:
    std::vector<LanguageCodeObjectPair> _fonts;
};

}  // namespace game::VXLocalization
