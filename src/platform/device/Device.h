#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A language the user prefers: an ISO 639 language code in lower case ("sv", "pt", "zh") and,
/// when known, a region in upper case ("SE", "BR") and a script ("Hant").
struct Locale {
    std::string language;
    std::string country;
    std::string script;

    bool operator==(const Locale&) const = default;
};

/// What the device gives the game besides input and output: the user's languages and a browser.
/// The application holds one (`Current`): the system's, unless a test or tool set another.
class Device {
public:
    virtual ~Device() = default;

    /// The current application's device; the system one (`SystemDevice`) unless replaced.
    static Device& Current();
    /// Replaces the current application's device (for tests: a `StandInDevice`).
    static void SetCurrent(std::unique_ptr<Device> device);

    /// The user's languages, the preferred one first; empty when the system names none.
    virtual std::vector<Locale> PreferredLocales() const = 0;

    /// Opens an http or https address in the user's browser. Any other address (a file, a
    /// program, a malformed one) is refused with a logged error, since addresses may come from
    /// outside (a web service's reply). True when the system took the request.
    bool OpenURL(std::string_view url);
    /// True for an absolute http or https address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

protected:
    /// Opens an address already checked by `OpenURL`.
    virtual bool OpenCheckedURL(const std::string& url) = 0;
};

}  // namespace platform
