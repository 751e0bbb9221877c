#include "game/flow/TimeManager.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace game {

void TimeManager::Awake() { ResetGameTimeScale(); }

void TimeManager::OnEnable() { _accumulator = -platform::Time::FixedDeltaTime(); }

void TimeManager::FixedUpdate() { _accumulator -= platform::Time::FixedDeltaTime(); }

void TimeManager::Update() { _accumulator += platform::Time::DeltaTime(); }

void TimeManager::LateUpdate() { _interpolationParam = _accumulator / platform::Time::FixedDeltaTime(); }

void TimeManager::SetPause(bool pause) {
    _pause = pause;
    ApplyTimeScale();
}

void TimeManager::SetGameTimeScale(float timeScale) {
    StopTween();
    _gameTimeScale = timeScale;
    ApplyTimeScale();
}

void TimeManager::ResetGameTimeScale() { SetGameTimeScale(kDefaultTimeScale); }

void TimeManager::TweenToTimeScale(float timeScale) {
    if (timeScale == _gameTimeScale) return;
    StopTween();
    _tween = StartRoutine(TweenRoutine(timeScale), "TweenToTimeScale");
}

float TimeManager::LevelElapsedTime() const {
    return static_cast<float>(platform::Time::CurrentTimeAsDouble() - _levelStartTime);
}

void TimeManager::MarkLevelStartTime() { _levelStartTime = platform::Time::CurrentTimeAsDouble(); }

void TimeManager::SetLevelStartTimeHack() { _levelStartTime = platform::Time::CurrentTimeAsDouble() - 100.0; }

void TimeManager::ApplyTimeScale() const { platform::Time::SetTimeScale(_pause ? 0.0f : _gameTimeScale); }

void TimeManager::StopTween() {
    if (_tween) StopRoutine(_tween);
    _tween = {};
}

platform::Routine TimeManager::TweenRoutine(float target) {
    const bool goingUp = target > _gameTimeScale;
    auto beyond = [&] { return goingUp ? target > _gameTimeScale : target < _gameTimeScale; };
    while (beyond()) {
        // Real time, so the ramp goes on during a pause and at a scale of 0.
        const float step = kTweenRate * platform::Time::UnscaledDeltaTime();
        _gameTimeScale = goingUp ? std::min(_gameTimeScale + step, target) : std::max(_gameTimeScale - step, target);
        ApplyTimeScale();
        co_await platform::WaitForEndOfFrame{};
    }
    // Reached: this routine is ending, so only forget the handle rather than stopping it.
    _tween = {};
    _gameTimeScale = target;
    ApplyTimeScale();
}

}  // namespace game
