/*
 * Picks one language for the run, loads its texts and font into a State held by the application,
 * and answers lookups from it. Lookups go through Loaded, which fills the State on the first call;
 * from then on the language is fixed, so an override must be set before any lookup. The player's
 * stored choice is kept apart from the State and is read while loading, so storing another one
 * leaves the loaded texts alone. Format and NativeLanguageName use no state and load nothing.
 */
#include "game/localization/LocalizationManager.h"

#include <fstream>

#include "game/localization/LocalizationData.h"
#include "game/localization/SystemLanguageExtensions.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/Resources.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Font.h"

namespace game::VXLocalization {

namespace {

constexpr const char* kTag = "[LocalizationManager] ";

std::string DataPath(std::string_view name) {
    return std::string(LocalizationManager::kLocalizedDataPath).append("/").append(name);
}

// T needs a static `Parse(text, error)`. A missing and a damaged asset both come back as nullopt
// and both are logged, so callers for which absence is normal ask Exists first.
template <typename T>
std::optional<T> LoadAsset(const std::string& path) {
    std::optional<std::string> text = platform::Resources::LoadText(path);  // logs when missing
    if (!text) return std::nullopt;
    std::string error;
    std::optional<T> asset = T::Parse(*text, error);
    if (!asset) platform::Log::Error(std::string(kTag) + path + ": " + error);
    return asset;
}

std::string StringsPath(LanguageCode code) {
    return DataPath(
        std::string(LocalizationManager::kLocalizedStringsFilePrefix).append(LanguageCodeName(code)));
}

// A TrueType or OpenType file, by its first four bytes.
bool IsFontFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[4] = {};
    // A file that cannot be opened or has fewer than four bytes fails this read and counts as no
    // font.
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return false;
    const std::string_view tag(reinterpret_cast<const char*>(magic), 4);
    // The first tag begins with a zero byte, where a plain C string would end, hence its explicit
    // length.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf";
}

}  // namespace

LocalizationManager::State& LocalizationManager::Loaded() {
    State& state = platform::Application::Current().Statics<State>();
    if (!state.loaded) {
        // Set before Load, so that a lookup made during loading would get the State as it stands
        // instead of starting Load again.
        state.loaded = true;
        Load(state);
    }
    return state;
}

void LocalizationManager::Load(State& state) {
    state._localizedStrings.clear();
    // The player's choice on the settings screen stands in for the device's language, unless the
    // command line gave one.
    if (!state.languageOverride)
        if (std::optional<LanguageCode> stored = StoredLanguage()) state.languageOverride = stored;
    const LanguageCode device = state.languageOverride
                                    ? *state.languageOverride
                                    : SystemLanguageExtensions::Code(platform::DeviceLanguage());

    // A missing or damaged settings file would leave every text blank; the defaults serve instead.
    LocalizationSettings settings;
    const std::string settingsPath = DataPath(kLocalizationSettingsFileName);
    if (auto loaded = LoadAsset<LocalizationSettings>(settingsPath))
        settings = *loaded;
    else
        platform::Log::Error(std::string(kTag) + "using the default settings (fallback EN)");
    std::optional<StringList> keys = LoadAsset<StringList>(DataPath(kLocalizedKeysFileName));

    std::optional<StringList> texts;
    // The stored choice was copied into languageOverride above, so it lifts the forced fallback
    // just as the command line's does. With force on and no override, the device's table is not
    // even tried.
    const bool force = settings.ForceUseFallbackLanguage() && !state.languageOverride;
    // The Exists test keeps a device language without texts from being logged as a missing asset.
    if (!force && device != LanguageCode::Undefined && platform::Resources::Exists(StringsPath(device))) {
        texts = LoadAsset<StringList>(StringsPath(device));
        if (texts) state._currentLanguageCode = device;
    }
    // Also reached when the device's table exists but does not parse. The code is set to the
    // language whose texts really loaded, because the font is chosen by it further down.
    if (!texts) {
        if (state.languageOverride)
            platform::Log::Warning(std::string(kTag) + "no texts for " +
                                   std::string(LanguageCodeName(device)) + "; using the fallback language");
        texts = LoadAsset<StringList>(StringsPath(settings.FallbackLanguageCode()));
        state._currentLanguageCode = texts ? settings.FallbackLanguageCode() : LanguageCode::Undefined;
    }

    if (keys && texts) {
        const auto& k = keys->Strings();
        const auto& t = texts->Strings();
        // Key i belongs to text i, and the shorter list sets the end: with three keys and two
        // texts, the third key stays unknown and LocalizedString returns the key itself.
        for (std::size_t i = 0; i < k.size() && i < t.size(); ++i) {
            if (!state._localizedStrings.emplace(k[i], t[i]).second)
                platform::Log::Warning(std::string(kTag) + "key '" + k[i] +
                                       "' is listed twice; the first is used");
        }
    }

    state._currentLanguageFont.reset();
    const std::string fontsPath = DataPath(kLocalizationFontsFileName);
    // The font list is optional, so its absence is not an error and leaves the font null.
    if (platform::Resources::Exists(fontsPath)) {
        if (auto fonts = LoadAsset<LocalizationFonts>(fontsPath)) {
            // Looks up the language in use, not the one asked for, so that after a fallback the
            // font fits the texts shown.
            if (const std::string* object = fonts->LocalizedObject(state._currentLanguageCode)) {
                std::optional<std::string> file = platform::Resources::ResolvePath(*object);
                if (file && IsFontFile(*file))
                    state._currentLanguageFont = platform::Font::Load(*object);
                else if (file)
                    platform::Log::Error(std::string(kTag) + "'" + *object + "' is not a font");
            }
        }
    }
}

std::string LocalizationManager::LocalizedString(std::string_view key) {
    State& state = Loaded();
    // The map's transparent comparator (std::less<>) lets find take the string_view without
    // building a std::string.
    if (auto it = state._localizedStrings.find(key); it != state._localizedStrings.end()) return it->second;
    platform::Log::Warning("Trying to get value for unknown key in localization manager: (" +
                           std::string(key) + ")");
    return std::string(key);
}

std::shared_ptr<platform::Font> LocalizationManager::CurrentLanguageFont() {
    return Loaded()._currentLanguageFont;
}

LanguageCode LocalizationManager::CurrentLanguageCode() { return Loaded()._currentLanguageCode; }

bool LocalizationManager::SetLanguageOverride(LanguageCode code) {
    // Fetches the State directly, since going through Loaded would load the texts and so fix the
    // language before the override could be set.
    State& state = platform::Application::Current().Statics<State>();
    if (state.loaded) {
        platform::Log::Error(std::string(kTag) + "the language is already chosen for this run; " +
                             std::string(LanguageCodeName(code)) + " is ignored");
        return false;
    }
    state.languageOverride = code;
    return true;
}

std::optional<LanguageCode> LocalizationManager::StoredLanguage() {
    if (!platform::StoredSettings::HasKey(kStoredLanguageKey)) return std::nullopt;
    std::optional<LanguageCode> code =
        LanguageCodeFromName(platform::StoredSettings::GetString(kStoredLanguageKey));
    // A stored name that is no code, or names Undefined, counts as no choice, so Load goes on to
    // the device's language.
    if (!code || *code == LanguageCode::Undefined) return std::nullopt;
    return code;
}

void LocalizationManager::StoreLanguage(LanguageCode code) {
    // Deleting the key, rather than storing a name for Undefined, makes HasKey false in
    // StoredLanguage.
    if (code == LanguageCode::Undefined)
        platform::StoredSettings::DeleteKey(kStoredLanguageKey);
    else
        platform::StoredSettings::SetString(kStoredLanguageKey, LanguageCodeName(code));
}

std::vector<LanguageCode> LocalizationManager::ShippedLanguages() {
    std::vector<LanguageCode> shipped;
    // Walks the code numbers upwards, which gives the result its order. Only the presence of a
    // table is tested; its contents are not parsed.
    for (int number = 0; number < kLanguageCodeCount; ++number) {
        std::optional<LanguageCode> code = LanguageCodeFromNumber(number);
        if (code && *code != LanguageCode::Undefined && platform::Resources::Exists(StringsPath(*code)))
            shipped.push_back(*code);
    }
    return shipped;
}

std::string LocalizationManager::NativeLanguageName(LanguageCode code) {
    switch (code) {
        case LanguageCode::EN:
            return "English";
        case LanguageCode::DE:
            return "Deutsch";
        case LanguageCode::FR:
            return "Français";
        case LanguageCode::ES:
            return "Español";
        case LanguageCode::IT:
            return "Italiano";
        case LanguageCode::PT:
            return "Português";
        case LanguageCode::PT_BR:
            return "Português (Brasil)";
        case LanguageCode::SV:
            return "Svenska";
        case LanguageCode::RU:
            return "Русский";
        case LanguageCode::PL:
            return "Polski";
        case LanguageCode::JA:
            return "日本語";
        case LanguageCode::ZH:
            return "中文";
        default:
            return std::string(LanguageCodeName(code));
    }
}

std::string LocalizationManager::Format(std::string_view pattern,
                                        std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            // Allows one or two characters between the braces: "{0}" has a distance of 2 and
            // "{10}" of 3, while "{}" and "{100}" stay as plain text. The limit also keeps `index`
            // small.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                int index = 0;
                bool digits = true;
                for (std::size_t j = i + 1; j < close; ++j) {
                    if (pattern[j] < '0' || pattern[j] > '9') digits = false;
                    // Runs for a non-digit too, but the result is then meaningless and `digits`
                    // keeps it from being used.
                    index = index * 10 + (pattern[j] - '0');
                }
                // A number without an argument is left in the text: with two arguments, "{2}" is
                // copied as it stands.
                if (digits && index < static_cast<int>(arguments.size())) {
                    out.append(*(arguments.begin() + index));
                    // Moves to the closing brace, and the loop's increment steps past it. The
                    // inserted text is not scanned again, so braces inside an argument stay.
                    // "{1}/{0}" with "3" and "7" gives "7/3".
                    i = close;
                    continue;
                }
            }
        }
        // When a brace starts no placeholder, only that one character is copied and the scan
        // resumes right after it, so "{{0}" with "5" gives "{5".
        out += pattern[i];
    }
    return out;
}

}  // namespace game::VXLocalization
