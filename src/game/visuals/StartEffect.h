#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"

namespace game {

/// The opening: two screen bars slide apart from the middle over one second, then the effect
/// destroys its object. `Opening()` is how far apart they are (0 closed, 1 open).
class StartEffect : public platform::Component {
public:
    static constexpr float kDuration = 1.0f;

    StartEffect() : _animationCurve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

    void Update() override;
    /// Ends the opening at once.
    void Finish();
    float Opening() const { return _opening; }

private:
    platform::AnimationCurve _animationCurve;
    float _elapsedTime = 0.0f;
    float _opening = 0.0f;
};

}  // namespace game
