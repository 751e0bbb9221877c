/*
 * Passes the text given to the recording handler to the info log.
 */
#include "game/applekit/VXReplayKitManager.h"

#include "platform/core/Log.h"

namespace game {

void VXReplayKitManager::StartRecordingHandler(const std::string& errorJson) {
    platform::Log::Info(errorJson);
}

}  // namespace game
