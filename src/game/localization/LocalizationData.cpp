/*
 * Turns the JSON text of the localization assets into typed objects: string lists, settings and a
 * font table. Each Parse sends the text through one shared helper, checks the shape of the value,
 * then builds the result, and stops with nullopt and a message in `error` at the first thing that
 * does not fit. A refused asset thus yields no partial object, and the message leaves it to the
 * caller to say which asset it was.
 */
#include "game/localization/LocalizationData.h"

#include <nlohmann/json.hpp>

namespace game::VXLocalization {

namespace {
using nlohmann::json;

// With exceptions off, the parser reports bad syntax as a discarded value, which has to be caught
// here before a caller looks at its type.
std::optional<json> ParseJson(std::string_view text, std::string& error) {
    json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

// Takes only whole JSON numbers: 44 goes on to LanguageCodeFromNumber, while 44.0 or "44" gives
// nullopt.
std::optional<LanguageCode> CodeOf(const json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    return LanguageCodeFromNumber(value.get<long long>());
}
}  // namespace

std::optional<StringList> StringList::Parse(std::string_view text, std::string& error) {
    auto value = ParseJson(text, error);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        error = "not an array of strings";
        return std::nullopt;
    }
    std::vector<std::string> strings;
    strings.reserve(value->size());
    // One bad entry refuses the whole list, since skipping it would shift each later string by one
    // place, and keys and texts are matched by index.
    for (std::size_t i = 0; i < value->size(); ++i) {
        const json& entry = (*value)[i];
        if (!entry.is_string()) {
            error = "entry " + std::to_string(i) + " is not a string";
            return std::nullopt;
        }
        strings.push_back(entry.get<std::string>());
    }
    StringList list;
    list.Init(std::move(strings));
    return list;
}

std::optional<LocalizationSettings> LocalizationSettings::Parse(std::string_view text, std::string& error) {
    auto value = ParseJson(text, error);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    LocalizationSettings settings;
    LanguageCode fallback = settings._fallbackLanguageCode;
    bool force = settings._forceUseFallbackLanguage;
    if (auto it = value->find("fallbackLanguageCode"); it != value->end()) {
        auto code = CodeOf(*it);
        // Undefined passes CodeOf but is refused as a fallback, unlike in the font table, where it
        // may stand.
        if (!code || *code == LanguageCode::Undefined) {
            error = "fallbackLanguageCode is no language code (1 to 204)";
            return std::nullopt;
        }
        fallback = *code;
    }
    if (auto it = value->find("forceUseFallbackLanguage"); it != value->end()) {
        if (!it->is_boolean()) {
            error = "forceUseFallbackLanguage is not true or false";
            return std::nullopt;
        }
        force = it->get<bool>();
    }
    settings.Init(fallback, force);
    return settings;
}

const std::string* LocalizationFonts::LocalizedObject(LanguageCode code) const {
    // Searches in file order, so the earlier pair wins when a language is listed twice. The
    // pointer leads into this object and must not outlive it.
    for (const auto& pair : _fonts)
        if (pair.GetLanguageCode() == code) return &pair.LocalizedObject();
    return nullptr;
}

std::optional<LocalizationFonts> LocalizationFonts::Parse(std::string_view text, std::string& error) {
    auto value = ParseJson(text, error);
    if (!value) return std::nullopt;
    if (!value->is_array()) {
        error = "not an array";
        return std::nullopt;
    }
    LocalizationFonts fonts;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const json& entry = (*value)[i];
        const std::string where = "entry " + std::to_string(i);
        // Both fields must be known to exist before the lookups below, because operator[] on a
        // const json does not allow a missing key.
        if (!entry.is_object() || !entry.contains("languageCode") || !entry.contains("font")) {
            error = where + " needs languageCode and font";
            return std::nullopt;
        }
        auto code = CodeOf(entry["languageCode"]);
        if (!code) {
            error = where + ": languageCode is no language code (0 to 204)";
            return std::nullopt;
        }
        if (!entry["font"].is_string()) {
            error = where + ": font is not a resource path";
            return std::nullopt;
        }
        fonts._fonts.emplace_back(*code, entry["font"].get<std::string>());
    }
    return fonts;
}

}  // namespace game::VXLocalization
