#pragma once

#include <functional>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

/// The finish sequence: over its duration of real time the game slows down and the screen
/// whitens, then the completion action is called once. The overlay is kept for the renderer.
class FinishEffect : public platform::Component {
public:
    static constexpr float kDefaultDuration = 2.0f;

    FinishEffect();

    void Present(std::function<void()> completion);

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool OverlayActive() const { return _overlayActive; }
    float OverlayAlpha() const { return _overlayAlpha; }

private:
    platform::Routine Sequence(std::function<void()> completion);

    platform::AnimationCurve _timeCurve;
    platform::AnimationCurve _overlayImageCurve;
    float _duration = kDefaultDuration;
    bool _overlayActive = false;
    float _overlayAlpha = 0.0f;
};

}  // namespace game
