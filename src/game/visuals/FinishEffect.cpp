#include "game/visuals/FinishEffect.h"

#include "game/flow/TimeManager.h"
#include "platform/core/Time.h"

namespace game {

FinishEffect::FinishEffect()
    : _timeCurve(platform::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.1f)),
      _overlayImageCurve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

void FinishEffect::Present(std::function<void()> completion) {
    _overlayActive = true;
    StartRoutine(Sequence(std::move(completion)), "Finish");
}

platform::Routine FinishEffect::Sequence(std::function<void()> completion) {
    float elapsed = 0.0f;
    co_await platform::WaitForEndOfFrame{};
    while (elapsed < _duration) {
        float t = elapsed / _duration;
        _overlayAlpha = _overlayImageCurve.Evaluate(t);
        if (TimeManager* time = TimeManager::Instance()) time->SetGameTimeScale(_timeCurve.Evaluate(t));
        elapsed += platform::Time::UnscaledDeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    if (TimeManager* time = TimeManager::Instance()) time->SetGameTimeScale(1.0f);
    _overlayAlpha = 1.0f;
    if (completion) completion();
}

}  // namespace game
