#pragma once

#include "game/util/Singleton.h"
#include "platform/core/Routine.h"

namespace game {

/// Owner of game time in the main game scene: the time scale gameplay asks for, the pause flag
/// that overrides it, and the level clock of the attempt.
///
/// Every change of the platform's global time scale during play goes through here, so that a
/// pause and a slow-motion effect never undo each other. After every operation the global scale
/// is 0 while paused, else the game time scale.
///
/// One per main game scene (`Instance`), destroyed with it; a running tween dies with it.
class TimeManager : public Singleton<TimeManager> {
public:
    static constexpr float kDefaultTimeScale = 1.0f;
    /// Speed of `TweenToTimeScale`, in scale units per second of real (unscaled) time.
    static constexpr float kTweenRate = 1.5f;

    /// While paused the global scale is 0; clearing the flag applies the game time scale again.
    bool Pause() const { return _pause; }
    void SetPause(bool pause);

    /// The scale gameplay wants when not paused. Writing stops a running tween.
    float GameTimeScale() const { return _gameTimeScale; }
    void SetGameTimeScale(float timeScale);

    /// Stops a running tween and goes back to `kDefaultTimeScale`.
    void ResetGameTimeScale();

    /// Ramps the game time scale towards `timeScale` on real time, one step now and one after
    /// every drawn frame; it keeps ramping while paused. Replaces a running tween, unless the
    /// scale already equals `timeScale`: then the call is ignored and a running tween goes on.
    void TweenToTimeScale(float timeScale);

    /// Seconds of scaled game time since `MarkLevelStartTime`. Stands still while paused.
    float LevelElapsedTime() const;
    /// Starts the level clock at the current scaled time (the physics clock inside a step).
    void MarkLevelStartTime();
    /// Testing aid: the clock reads 100 s from now on.
    void SetLevelStartTimeHack();

    /// How far the frame's scaled time stands past the last physics step, as a fraction of a
    /// step in [0, 1): drawn position = previous + (current − previous) × this. Read from the
    /// clocks themselves, so it holds from the end of the frame's physics steps on (a per-frame
    /// step sees this frame's value), at any time scale, while paused and after a scene load.
    float InterpolationParam() const;

    void Awake() override;
    void OnEnable() override;

private:
    void ApplyTimeScale() const;
    /// One ramp step, or the end of the tween once the target is reached.
    void TweenStep();
    /// Runs for the manager's life and steps the tween after every drawn frame, so starting a
    /// tween (often from a physics report) allocates nothing.
    platform::Routine TweenLoop();

    float _gameTimeScale = kDefaultTimeScale;
    bool _pause = false;
    /// Scaled seconds since the application started. Kept in double so a long session does not
    /// cost the clock its millisecond resolution; the elapsed time is handed out as float.
    double _levelStartTime = 0.0;
    bool _tweening = false;
    bool _tweenGoingUp = false;
    float _tweenTarget = kDefaultTimeScale;
    platform::RoutineHandle _tweenLoop;
};

}  // namespace game
