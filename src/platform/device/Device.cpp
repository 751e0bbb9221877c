/*
 * Holds the application's device and screens addresses before a device opens them. The device is
 * created on first request, and OpenURL passes an address to the virtual OpenCheckedURL only after
 * IsWebAddress accepts it.
 */
#include "platform/device/Device.h"

#include <cctype>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/SystemDevice.h"

namespace platform {

namespace {
struct DeviceSlot {
    std::unique_ptr<Device> device;
};
}  // namespace

Device& Device::Current() {
    auto& slot = Application::Current().Statics<DeviceSlot>();
    // An empty slot is filled here, so SetCurrent with null makes the next call create a
    // SystemDevice.
    if (!slot.device) slot.device = std::make_unique<SystemDevice>();
    return *slot.device;
}

void Device::SetCurrent(std::unique_ptr<Device> device) {
    Application::Current().Statics<DeviceSlot>().device = std::move(device);
}

bool Device::IsWebAddress(std::string_view url) {
    std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    // Bytes from 0x80 up pass, so UTF-8 text in an address is accepted.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    std::string_view rest = url.substr(colon + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool Device::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("[Device] refusing to open '" + std::string(url) + "': not an http or https address");
        return false;
    }
    return OpenCheckedURL(std::string(url));
}

}  // namespace platform
