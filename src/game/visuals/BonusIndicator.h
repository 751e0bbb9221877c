#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace game {

/// A bonus note that shows for a while and then hands itself back to whoever made it: each time
/// its object is enabled it counts `_lifeDuration` seconds of game time, then calls its return
/// action (without one it deactivates its object).
class BonusIndicator : public platform::Component {
public:
    void SetLifeDuration(float seconds) { _lifeDuration = seconds; }
    float LifeDuration() const { return _lifeDuration; }
    void SetReturn(std::function<void()> giveBack) { _return = std::move(giveBack); }

    void OnEnable() override { _elapsed = 0.0f; }
    void Update() override;

private:
    float _lifeDuration = 1.0f;
    float _elapsed = 0.0f;
    std::function<void()> _return;
};

}  // namespace game
