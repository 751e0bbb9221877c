/*
 * Reads the user's languages and opens addresses through SDL. PreferredLocales normalises the
 * entries SDL lists and turns to the environment only if none of them is usable; there a POSIX
 * locale name is cut into language and territory.
 */
#include "platform/device/SystemDevice.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Upper(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::vector<Locale> SystemDevice::FromPosixName(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" also counts as "C" and gives no locale.
    if (name.empty() || name == "C" || name == "POSIX") return {};
    Locale locale;
    std::size_t sep = name.find_first_of("_-");
    locale.language = Lower(name.substr(0, sep));
    if (sep != std::string_view::npos) locale.country = Upper(name.substr(sep + 1));
    if (locale.language.empty()) return {};
    return {locale};
}

std::vector<Locale> SystemDevice::FromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // An empty variable counts as unset and the next one is tried. With LC_ALL="C" and
        // LANG="sv_SE" the result is empty, because LANG is not reached.
        if (value && *value) return FromPosixName(value);  // the first one set decides, even "C"
    }
    return {};
}

std::vector<Locale> SystemDevice::PreferredLocales() const {
    std::vector<Locale> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null.
        for (const SDL_Locale* l = list; l->language; ++l) {
            Locale locale;
            // SDL may pass a script along ("zh-Hant"); keep it apart from the language.
            std::string_view language = l->language;
            std::size_t dash = language.find_first_of("-_");
            locale.language = Lower(language.substr(0, dash));
            if (dash != std::string_view::npos) locale.script = std::string(language.substr(dash + 1));
            if (l->country) locale.country = Upper(l->country);
            if (!locale.language.empty() && locale.language != "c" && locale.language != "posix")
                locales.push_back(std::move(locale));
        }
        // One call releases the whole list; the strings were copied into the locales before this.
        SDL_free(list);
    }
    // Also reached when SDL did return a list but its entries were all dropped as empty, "c" or
    // "posix".
    if (locales.empty()) locales = FromEnvironment([](const char* name) { return std::getenv(name); });
    return locales;
}

bool SystemDevice::OpenCheckedURL(const std::string& url) {
    // SDL returns 0 on success, which means the request was accepted, not that a page was shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("[Device] could not open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
