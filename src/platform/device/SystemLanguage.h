#pragma once

#include <vector>

#include "platform/device/Device.h"

namespace platform {

/// The device language as the game's tables know it.
enum class SystemLanguageEnum {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

/// The language of a locale, by its language code: Norwegian for nb, nn and no; Serbo-Croatian
/// for sh, sr, hr and bs; the old codes iw and in for Hebrew and Indonesian; Chinese is
/// traditional with the Hant script or in Taiwan, Hong Kong or Macau, else simplified.
/// Languages not listed, and none, are `Unknown`.
SystemLanguageEnum LanguageOfLocale(const Locale& locale);

/// The language of the first preferred locale (`Unknown` for an empty list).
SystemLanguageEnum DeviceLanguage(const std::vector<Locale>& preferred);
/// The current device's language.
SystemLanguageEnum DeviceLanguage();

}  // namespace platform
