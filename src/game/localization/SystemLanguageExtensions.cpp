/*
 * Maps the device's language setting to the code that the localization tables use. It is one pure
 * lookup with no state, so it can be called at any time and gives the same answer for the same
 * input.
 */
#include "game/localization/SystemLanguageExtensions.h"

namespace game::VXLocalization::SystemLanguageExtensions {

// The codes name languages, not countries, so several differ from what a country's name suggests:
// Swedish gives SV, Danish DA, Czech CS, Greek EL and Ukrainian UK.
LanguageCode Code(platform::SystemLanguageEnum language) {
    using L = platform::SystemLanguageEnum;
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a language is added to the enum. A value without a case still reaches the
    // return at the end.
    switch (language) {
        case L::Afrikaans:
            return LanguageCode::AF;
        case L::Arabic:
            return LanguageCode::AR;
        case L::Basque:
            return LanguageCode::EU;
        case L::Belarusian:
            return LanguageCode::BE;
        case L::Bulgarian:
            return LanguageCode::BG;
        case L::Catalan:
            return LanguageCode::CA;
        // Plain Chinese shares its result with the simplified and traditional entries further
        // down, so the script the device asks for is lost here. A caller that needs it must look
        // at the device language itself.
        case L::Chinese:
            return LanguageCode::ZH;
        case L::Czech:
            return LanguageCode::CS;
        case L::Danish:
            return LanguageCode::DA;
        case L::Dutch:
            return LanguageCode::NL;
        case L::English:
            return LanguageCode::EN;
        case L::Estonian:
            return LanguageCode::ET;
        case L::Faroese:
            return LanguageCode::FO;
        case L::Finnish:
            return LanguageCode::FI;
        case L::French:
            return LanguageCode::FR;
        case L::German:
            return LanguageCode::DE;
        case L::Greek:
            return LanguageCode::EL;
        case L::Hebrew:
            return LanguageCode::HE;
        case L::Hungarian:
            return LanguageCode::HU;
        case L::Icelandic:
            return LanguageCode::IS;
        case L::Indonesian:
            return LanguageCode::ID;
        case L::Italian:
            return LanguageCode::IT;
        case L::Japanese:
            return LanguageCode::JA;
        case L::Korean:
            return LanguageCode::KO;
        case L::Latvian:
            return LanguageCode::LV;
        case L::Lithuanian:
            return LanguageCode::LT;
        case L::Norwegian:
            return LanguageCode::NO;
        case L::Polish:
            return LanguageCode::PL;
        case L::Portuguese:
            return LanguageCode::PT;
        case L::Romanian:
            return LanguageCode::RO;
        case L::Russian:
            return LanguageCode::RU;
        case L::SerboCroatian:
            return LanguageCode::SH;
        case L::Slovak:
            return LanguageCode::SK;
        case L::Slovenian:
            return LanguageCode::SL;
        case L::Spanish:
            return LanguageCode::ES;
        case L::Swedish:
            return LanguageCode::SV;
        case L::Thai:
            return LanguageCode::TH;
        case L::Turkish:
            return LanguageCode::TR;
        case L::Ukrainian:
            return LanguageCode::UK;
        case L::Vietnamese:
            return LanguageCode::VI;
        case L::ChineseSimplified:
            return LanguageCode::ZH;
        case L::ChineseTraditional:
            return LanguageCode::ZH;
        // Hindi is listed next to Unknown on purpose of the mapping: both leave the switch and get
        // the result for languages without a code.
        case L::Hindi:
        case L::Unknown:
            break;
    }
    // Callers must be ready for this value and choose their own fallback, since no default
    // language is put in here.
    return LanguageCode::Undefined;
}

}  // namespace game::VXLocalization::SystemLanguageExtensions
