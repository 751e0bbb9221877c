/*
 * Maps a locale to the language value the game uses. The parameterless DeviceLanguage asks the
 * current device for its locales, the list overload takes the first of them, and LanguageOfLocale
 * looks up its code, with Chinese decided apart from the table.
 */
#include "platform/device/SystemLanguage.h"

#include <string_view>

namespace platform {

SystemLanguageEnum LanguageOfLocale(const Locale& locale) {
    using enum SystemLanguageEnum;
    struct Entry {
        std::string_view code;
        SystemLanguageEnum language;
    };
    // Codes are compared exactly, so the locale must carry them in lower case: "sv" is found, "SV"
    // ends as Unknown. Several codes may share a language, but no code appears twice, so the order
    // of entries does not matter.
    static constexpr Entry kEntries[] = {
        {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
        {"bg", Bulgarian},     {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
        {"nl", Dutch},         {"en", English},       {"et", Estonian},      {"fo", Faroese},
        {"fi", Finnish},       {"fr", French},        {"de", German},        {"el", Greek},
        {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
        {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
        {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"nb", Norwegian},
        {"nn", Norwegian},     {"no", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
        {"ro", Romanian},      {"ru", Russian},       {"sh", SerboCroatian}, {"sr", SerboCroatian},
        {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},        {"sl", Slovenian},
        {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
        {"uk", Ukrainian},     {"vi", Vietnamese},    {"hi", Hindi},
    };
    // One code covers two results, so script and region decide: "zh" with "TW" is traditional,
    // while "zh" alone is simplified.
    if (locale.language == "zh") {
        const bool traditional = locale.script == "Hant" || locale.country == "TW" ||
                                 locale.country == "HK" || locale.country == "MO";
        return traditional ? ChineseTraditional : ChineseSimplified;
    }
    for (const Entry& e : kEntries)
        if (e.code == locale.language) return e.language;
    return Unknown;
}

SystemLanguageEnum DeviceLanguage(const std::vector<Locale>& preferred) {
    // Later preferences are not tried: a list of an unlisted language followed by English gives
    // Unknown.
    return preferred.empty() ? SystemLanguageEnum::Unknown : LanguageOfLocale(preferred.front());
}

SystemLanguageEnum DeviceLanguage() { return DeviceLanguage(Device::Current().PreferredLocales()); }

}  // namespace platform
