/*
 * Decodes the Base64 text passed to the handler and raises the data event with the resulting
 * bytes. A failed decode ends in a logged warning, so subscribers only receive decoded data.
 */
#include "game/applekit/ICloudSyncManager.h"

#include "platform/core/Log.h"
#include "platform/serial/Base64.h"

namespace game {

void ICloudSyncManager::Log(const std::string& message) {
    platform::Log::Info("ICloudSyncManager " + message);
}

void ICloudSyncManager::NewGameDynamicDataLoadedHandler(const std::string& base64) {
    auto bytes = platform::Base64::Decode(base64);
    if (!bytes.IsOk()) {
        platform::Log::Warning("ICloudSyncManager new data is not valid Base64: " + bytes.Error());
        return;
    }
    ICloudSyncManagerDidReceiveNewDataEvent.Invoke(bytes.Value());
}

}  // namespace game
