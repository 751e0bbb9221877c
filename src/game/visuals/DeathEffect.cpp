/*
 * Runs a fade to a full overlay as a coroutine. Present resets the overlay and starts Fade, which
 * updates the alpha once a frame and, if asked, shakes the camera and drives the game time scale
 * through TimeManager. Progress is measured in unscaled time, so slowing the game does not stretch
 * the fade.
 */
#include "game/visuals/DeathEffect.h"

#include "game/flow/MainGameParts.h"
#include "game/flow/TimeManager.h"
#include "game/visuals/Screenshake.h"
#include "platform/core/Time.h"

namespace game {

// The time slows to a near stop as the screen goes dark.
DeathEffect::DeathEffect()
    : _timeCurve(platform::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.05f)),
      _overlayImageCurve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

void DeathEffect::Awake() {
    if (MainGameParts* parts = MainGameParts::Instance())
        _mainCameraScreenshake = parts->MainCameraScreenshake();
}

void DeathEffect::Present(float duration, bool changeTimeScale, std::function<void()> completion) {
    _overlayActive = true;
    _overlayAlpha = 0.0f;
    StartRoutine(Fade(duration, changeTimeScale, std::move(completion)), "Fade");
}

platform::Routine DeathEffect::Fade(float duration, bool changeTimeScale, std::function<void()> completion) {
    if (changeTimeScale)
        if (Screenshake* shake = _mainCameraScreenshake.Get()) shake->Shake(0.2f, {0.08f, 0.08f}, 75.0f);
    double start = platform::Time::UnscaledTime();
    co_await platform::WaitForEndOfFrame{};
    for (;;) {
        float elapsed = static_cast<float>(platform::Time::UnscaledTime() - start);
        if (elapsed >= duration) break;
        // The break above has already taken a duration of 0, so t stays below 1 in the loop and
        // the final alpha is set after it.
        float t = duration > 0.0f ? elapsed / duration : 1.0f;
        _overlayAlpha = _overlayImageCurve.Evaluate(t);
        if (changeTimeScale)
            if (TimeManager* time = TimeManager::Instance()) time->SetGameTimeScale(_timeCurve.Evaluate(t));
        co_await platform::WaitForEndOfFrame{};
    }
    // Not tied to changeTimeScale: a fade that left the time scale alone also ends by setting it
    // to 1.
    if (TimeManager* time = TimeManager::Instance()) time->SetGameTimeScale(1.0f);
    _overlayAlpha = 1.0f;
    co_await platform::WaitForEndOfFrame{};
    if (completion) completion();
}

}  // namespace game
