#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/Application.h"
#include "platform/device/StandInDevice.h"
#include "platform/device/SystemDevice.h"
#include "platform/device/SystemLanguage.h"

namespace {

using platform::Locale;
using platform::SystemDevice;
using platform::SystemLanguageEnum;

TEST(SystemLanguage, FromTheFirstPreferredLocale) {
    struct Case {
        Locale locale;
        SystemLanguageEnum language;
    };
    // Chinese needs more than the language code: "zh" alone or with CN is Simplified, while
    // country TW or script Hant makes it Traditional. "iw" is the older code for Hebrew, and a
    // code without an enum value, such as "tlh", gives Unknown.
    const Case cases[] = {
        {{"sv", "SE", ""}, SystemLanguageEnum::Swedish},
        {{"pt", "BR", ""}, SystemLanguageEnum::Portuguese},
        {{"nb", "NO", ""}, SystemLanguageEnum::Norwegian},
        {{"hr", "", ""}, SystemLanguageEnum::SerboCroatian},
        {{"iw", "", ""}, SystemLanguageEnum::Hebrew},
        {{"zh", "CN", ""}, SystemLanguageEnum::ChineseSimplified},
        {{"zh", "", ""}, SystemLanguageEnum::ChineseSimplified},
        {{"zh", "TW", ""}, SystemLanguageEnum::ChineseTraditional},
        {{"zh", "", "Hant"}, SystemLanguageEnum::ChineseTraditional},
        {{"hi", "IN", ""}, SystemLanguageEnum::Hindi},
        {{"tlh", "", ""}, SystemLanguageEnum::Unknown},
    };
    for (const Case& k : cases)
        EXPECT_EQ(platform::LanguageOfLocale(k.locale), k.language)
            << k.locale.language << "-" << k.locale.country;
    EXPECT_EQ(platform::DeviceLanguage({}), SystemLanguageEnum::Unknown);
    // The later "en" entry has no say, and the country AT does not change the result.
    EXPECT_EQ(platform::DeviceLanguage({{"de", "AT", ""}, {"en", "", ""}}), SystemLanguageEnum::German);
}

TEST(SystemDevice, EnvironmentFallbackFollowsPosixPrecedence) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<Locale> expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. The encoding after "." and the modifier after
    // "@" are dropped, so "de_DE@euro" gives de and DE.
    const Case cases[] = {
        {{{"LANG", "sv_SE.UTF-8"}}, {{"sv", "SE", ""}}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_CA"}}, {{"fr", "CA", ""}}},
        {{{"LANG", "en_US"}, {"LC_MESSAGES", "fr_CA"}, {"LC_ALL", "de_DE@euro"}}, {{"de", "DE", ""}}},
        {{{"LANG", "ja"}}, {{"ja", "", ""}}},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "sv_SE"}}, {}},  // LC_ALL wins, and C names no language
        {{{"LANG", "POSIX"}}, {}},
        {{{"LC_ALL", ""}, {"LANG", "pl_PL"}}, {{"pl", "PL", ""}}},  // an empty variable counts as unset
        {{}, {}},
    };
    for (const Case& k : cases) {
        // Mimics getenv, with null for an unset name. The returned pointer stays valid because the
        // map in the case outlives the call.
        auto get = [&](const char* name) -> const char* {
            auto it = k.env.find(name);
            return it == k.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemDevice::FromEnvironment(get), k.expected) << k.env.size();
    }
}

TEST(SystemDevice, ReadsTheSystemLocaleThroughSdl) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    // Clears inherited values first, so the machine's own locale cannot decide the answers below.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "sv_SE.UTF-8", 1);
    EXPECT_EQ(platform::DeviceLanguage(), SystemLanguageEnum::Swedish);
    setenv("LANG", "C", 1);
    setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);  // SDL reads LANG only: the fallback finds this
    EXPECT_EQ(platform::DeviceLanguage(), SystemLanguageEnum::Portuguese);
    // The variables stay unset for the rest of the process, so later tests here do not see the
    // original values.
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(platform::DeviceLanguage(), SystemLanguageEnum::Unknown);
}

TEST(Device, OpensOnlyWebAddresses) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    auto device = std::make_unique<platform::StandInDevice>(std::vector<Locale>{{"ja", "JP", ""}});
    // Taken before the move: ownership passes to Device, but the object stays at the same address,
    // so the test can still ask it what was opened.
    auto& standIn = *device;
    platform::Device::SetCurrent(std::move(device));
    EXPECT_EQ(platform::DeviceLanguage(), SystemLanguageEnum::Japanese);

    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme must be http or https in either case, the host must not be empty, and a space or
    // line break refuses the address.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"http://user@example.org:8080/a?b#c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"example.org", false},
        {"", false},
    };
    for (const Case& k : cases) EXPECT_EQ(platform::Device::Current().OpenURL(k.url), k.opened) << k.url;
    // Matches the three accepted rows, so refused addresses must not be recorded as opened.
    EXPECT_EQ(standIn.OpenedURLs().size(), 3u);
    EXPECT_TRUE(app.GetLog().Contains("file:///etc/passwd", platform::LogSeverityEnum::Error));
}

}  // namespace
