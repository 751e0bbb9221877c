#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

/// Marks authored objects meant only for Apple devices: before its first frame it deactivates
/// its own object, so they never show here.
class DisableIfNotAA : public platform::Component {
public:
    void Start() override { GetGameObject().SetActive(false); }
};

/// The splash videos of Apple devices, by screen shape. Authored data only: nothing plays them.
class AppleSplashScreenVideoHelper : public platform::Component {
public:
    struct SplashVideoClipData {
        float aspectRatio = 0.0f;
        int resolutionWidthMin = 0;
        /// Where the clip would be in the resource store.
        std::string resourcesPath;
    };
    std::vector<SplashVideoClipData> clips;
};

}  // namespace game
