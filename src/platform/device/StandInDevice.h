#pragma once

#include "platform/device/Device.h"

namespace platform {

/// A device for tests and tools: the languages are what was set, and opened addresses are
/// recorded instead of shown.
class StandInDevice : public Device {
public:
    StandInDevice() = default;
    explicit StandInDevice(std::vector<Locale> locales) : _locales(std::move(locales)) {}

    void SetPreferredLocales(std::vector<Locale> locales) { _locales = std::move(locales); }
    std::vector<Locale> PreferredLocales() const override { return _locales; }
    const std::vector<std::string>& OpenedURLs() const { return _opened; }

protected:
    bool OpenCheckedURL(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }

private:
    std::vector<Locale> _locales;
    std::vector<std::string> _opened;
};

}  // namespace platform
