#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Slider;
}  // namespace platform

namespace game {

class SpeedUpPickupPlayerBoost;

/// A HUD indicator of one timed boost of the runner: while the boost runs, a bar drains from
/// full to empty over the boost's duration (scaled game time) and the indicator fades in; after
/// the boost it fades out and hides its parts. A new start while visible refills the bar.
/// `SkateIndicator` and `SlowMotionIndicator` say which boost.
class BoostIndicator : public platform::Component {
public:
    struct Parts {
        SpeedUpPickupPlayerBoost* boost = nullptr;
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Slider* slider = nullptr;
        platform::GameObject* mainObjects = nullptr;
    };
    /// Set by the scene before the indicator wakes.
    void SetParts(const Parts& parts);
    bool Shown() const { return _shown; }

    void Awake() override;
    void Update() override;

protected:
    virtual platform::Event<>& StartEvent(SpeedUpPickupPlayerBoost& boost) const = 0;
    virtual platform::Event<>& FinishEvent(SpeedUpPickupPlayerBoost& boost) const = 0;
    virtual float Duration(const SpeedUpPickupPlayerBoost& boost) const = 0;

private:
    void BoostDidStart();

    platform::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::Slider> _slider;
    platform::Ref<platform::GameObject> _mainObjects;
    platform::EventSubscription _started, _finished;
    bool _shown = false;
    float _duration = 0.0f;
    float _startTime = 0.0f;
};

}  // namespace game
