#pragma once

#include "game/util/Singleton.h"

namespace game {

/// Brings a phone that runs the demo back to its start: more than three fingers held on the
/// screen for over 2 s of real time load "MobileDemo" (unless it is already there or a scene
/// change is under way). Lifting a finger below four starts the count again.
class MobileDemoManager : public PersistentSingleton<MobileDemoManager> {
public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr int kMinimumFingers = 4;

    float FourFingersPressedTime() const { return _fourFingersPressedTime; }

    void Update() override;

private:
    float _fourFingersPressedTime = 0.0f;
};

}  // namespace game
