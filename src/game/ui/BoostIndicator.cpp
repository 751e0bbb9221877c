/*
 * Shows a running boost as a draining, fading bar. Awake leaves the component disabled and
 * subscribes to the boost's events; the start event enables it, and Update then drains the bar and
 * moves the alpha each frame. The finish event only changes the fade's target, and Update disables
 * the component once the fade-out is done.
 */
#include "game/ui/BoostIndicator.h"

#include <algorithm>

#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace game {

namespace {
constexpr float kFadeRate = 8.0f;
// The fade covers a share of the remaining way each frame and may only creep towards zero, so
// anything below this counts as hidden.
constexpr float kHiddenAlpha = 0.01f;
}  // namespace

void BoostIndicator::SetParts(const Parts& parts) {
    _speedUpPickupPlayerBoost = parts.boost;
    _canvasGroup = parts.canvasGroup;
    _slider = parts.slider;
    _mainObjects = parts.mainObjects;
}

void BoostIndicator::Awake() {
    SetEnabled(false);
    if (platform::GameObject* main = _mainObjects.Get()) main->SetActive(false);
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        _started = StartEvent(*boost).Subscribe([this] { BoostDidStart(); });
        // The component stays enabled here, since Update still has to fade the indicator out.
        _finished = FinishEvent(*boost).Subscribe([this] { _shown = false; });
    }
}

void BoostIndicator::BoostDidStart() {
    _startTime = platform::Time::TimeSinceLevelLoad();
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) _duration = Duration(*boost);
    SetEnabled(true);
    _shown = true;
    if (platform::GameObject* main = _mainObjects.Get()) main->SetActive(true);
}

void BoostIndicator::Update() {
    // A boost without a length has nothing to drain: its bar reads empty.
    float value = 0.0f;
    if (_duration > 0.0f) {
        const float f = (platform::Time::TimeSinceLevelLoad() - _startTime) / _duration;
        // One second into a boost of four, f is 0.25 and the bar reads 0.75; past the end it stays
        // at 0.
        value = f < 0.0f ? 1.0f : 1.0f - std::clamp(f, 0.0f, 1.0f);
    }
    if (platform::Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(value);
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    const float target = _shown ? 1.0f : 0.0f;
    const float alpha = group->Alpha();
    // A frame of 0.02 s covers 0.16 of the remaining way. The clamp keeps frames longer than 0.125
    // s from overshooting the target.
    group->SetAlpha(alpha +
                    (target - alpha) * std::clamp(kFadeRate * platform::Time::DeltaTime(), 0.0f, 1.0f));
    // `_shown` is tested too because a fade-in also begins below the threshold.
    if (group->Alpha() < kHiddenAlpha && !_shown) {
        SetEnabled(false);
        if (platform::GameObject* main = _mainObjects.Get()) main->SetActive(false);
    }
}

}  // namespace game
