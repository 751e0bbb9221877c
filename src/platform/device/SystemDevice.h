#pragma once

#include <functional>

#include "platform/device/Device.h"

namespace platform {

/// The device through SDL: the languages from `SDL_GetPreferredLocales`, or, when SDL names
/// none, from the first of LC_ALL, LC_MESSAGES and LANG that is set (as POSIX ranks them);
/// addresses open with `SDL_OpenURL`.
class SystemDevice : public Device {
public:
    std::vector<Locale> PreferredLocales() const override;

    /// The locale a POSIX locale name gives ("sv_SE.UTF-8@euro" is Swedish in Sweden); none for
    /// "C", "POSIX" and empty names.
    static std::vector<Locale> FromPosixName(std::string_view name);
    /// The locales of the environment variables LC_ALL, LC_MESSAGES and LANG, read with `getenv`.
    static std::vector<Locale> FromEnvironment(const std::function<const char*(const char*)>& getenv);

protected:
    bool OpenCheckedURL(const std::string& url) override;
};

}  // namespace platform
