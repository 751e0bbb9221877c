#pragma once

#include <string>

#include "game/util/Singleton.h"

namespace game {

/// Screen recording through ReplayKit. There is none here: the requests do nothing, and the
/// handler a native layer would call logs its text.
class VXReplayKitManager : public PersistentSingleton<VXReplayKitManager> {
public:
    void StartRecordingWithMicrophone() {}
    void StartRecording() {}
    void StopRecordingAndPresentPreviewController() {}
    void StopRecordingAndDiscardIt() {}
    /// Logs the native layer's error text unchanged.
    void StartRecordingHandler(const std::string& errorJson);
};

/// The App Store's review prompt: nothing to ask here.
namespace AppStoreReviewRequest {
inline void RequestReview() {}
}  // namespace AppStoreReviewRequest

/// Sharing a screenshot through the system's share sheet: none here.
namespace SimpleSharing {
inline void ShareScreenshot(const std::string& /*message*/, const std::string& /*sharedURL*/) {}
}  // namespace SimpleSharing

}  // namespace game
