#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/util/Singleton.h"
#include "platform/core/Event.h"

namespace game {

/// iCloud key-value sync of the progress. There is no iCloud here: saving and synchronising do
/// nothing; only the handler a native layer would call keeps its work.
class ICloudSyncManager : public PersistentSingleton<ICloudSyncManager> {
public:
    platform::Event<std::vector<uint8_t>> ICloudSyncManagerDidReceiveNewDataEvent;

    void SaveData(const std::vector<uint8_t>& /*bytes*/) {}
    void Synchronize() {}
    /// Logs "ICloudSyncManager " + message.
    void Log(const std::string& message);
    /// Standard, padded Base64 of the new progress bytes; raises the event with them. Text that is
    /// not valid Base64 raises nothing (logged).
    void NewGameDynamicDataLoadedHandler(const std::string& base64);
};

}  // namespace game
