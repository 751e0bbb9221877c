#pragma once

#include "game/localization/LanguageCode.h"
#include "platform/device/SystemLanguage.h"

namespace game::VXLocalization::SystemLanguageExtensions {

/// The string-table language of a device language. Both kinds of Chinese give ZH; Hindi, an
/// unknown language and any other give `Undefined`; no device language gives a regional variant.
LanguageCode Code(platform::SystemLanguageEnum language);

}  // namespace game::VXLocalization::SystemLanguageExtensions
