#include "game/flow/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace game {

void TimeManager::Awake() { ResetGameTimeScale(); }

void TimeManager::OnEnable() {
    // Disabling the component leaves the loop running; deactivating the object ends it.
    if (!_tweenLoop) _tweenLoop = StartRoutine(TweenLoop(), "TweenLoop");
}

float TimeManager::InterpolationParam() const {
    // The frame's scaled time minus the time of the last physics step, both in double: a running
    // sum kept here would miss the steps taken before this component was enabled and lose
    // precision over a long session.
    const platform::TimeState& clocks = platform::Application::Current().GetTime();
    const double sinceStep = clocks.time - clocks.fixedTime;
    const auto fraction = static_cast<float>(sinceStep / static_cast<double>(clocks.fixedDeltaTime));
    // The step loop's slack lets a step land a hair past the frame time, and a fraction just
    // under 1 may round up to it as a float; inside a frame with several steps the earlier ones
    // would read more than one step.
    return std::clamp(fraction, 0.0f, std::nextafter(1.0f, 0.0f));
}

void TimeManager::SetPause(bool pause) {
    _pause = pause;
    ApplyTimeScale();
}

void TimeManager::SetGameTimeScale(float timeScale) {
    _tweening = false;
    _gameTimeScale = timeScale;
    ApplyTimeScale();
}

void TimeManager::ResetGameTimeScale() { SetGameTimeScale(kDefaultTimeScale); }

void TimeManager::TweenToTimeScale(float timeScale) {
    if (timeScale == _gameTimeScale) return;
    _tweening = true;
    _tweenTarget = timeScale;
    _tweenGoingUp = timeScale > _gameTimeScale;
    TweenStep();  // the first step belongs to the calling frame
}

float TimeManager::LevelElapsedTime() const {
    return static_cast<float>(platform::Time::CurrentTimeAsDouble() - _levelStartTime);
}

void TimeManager::MarkLevelStartTime() { _levelStartTime = platform::Time::CurrentTimeAsDouble(); }

void TimeManager::SetLevelStartTimeHack() { _levelStartTime = platform::Time::CurrentTimeAsDouble() - 100.0; }

void TimeManager::ApplyTimeScale() const { platform::Time::SetTimeScale(_pause ? 0.0f : _gameTimeScale); }

void TimeManager::TweenStep() {
    const bool beyond = _tweenGoingUp ? _tweenTarget > _gameTimeScale : _tweenTarget < _gameTimeScale;
    if (!beyond) {
        SetGameTimeScale(_tweenTarget);  // ends the tween
        return;
    }
    // Real time, so the ramp goes on during a pause and at a scale of 0.
    const float step = kTweenRate * platform::Time::UnscaledDeltaTime();
    _gameTimeScale = _tweenGoingUp ? std::min(_gameTimeScale + step, _tweenTarget)
                                   : std::max(_gameTimeScale - step, _tweenTarget);
    ApplyTimeScale();
}

platform::Routine TimeManager::TweenLoop() {
    for (;;) {
        co_await platform::WaitForEndOfFrame{};
        if (_tweening) TweenStep();
    }
}

}  // namespace game
