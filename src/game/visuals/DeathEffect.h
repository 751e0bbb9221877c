#pragma once

#include <functional>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class Screenshake;

/// The fade to black after a death and when leaving a level. The overlay's opacity is kept for
/// the renderer to draw (`OverlayAlpha`); the completion action is called exactly once, one
/// frame after the fade. The main camera's shake, which a death fade starts, is taken from the
/// scene's `MainGameParts` at creation.
class DeathEffect : public platform::Component {
public:
    DeathEffect();

    /// Fades over `duration` seconds of real time; with `changeTimeScale` the game time scale
    /// follows the time curve meanwhile.
    void Present(float duration, bool changeTimeScale, std::function<void()> completion);

    void Awake() override;

    bool OverlayActive() const { return _overlayActive; }
    float OverlayAlpha() const { return _overlayAlpha; }

private:
    platform::Routine Fade(float duration, bool changeTimeScale, std::function<void()> completion);

    platform::AnimationCurve _timeCurve;
    platform::AnimationCurve _overlayImageCurve;
    platform::Ref<Screenshake> _mainCameraScreenshake;
    bool _overlayActive = false;
    float _overlayAlpha = 0.0f;
};

}  // namespace game
