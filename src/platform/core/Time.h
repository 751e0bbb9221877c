#pragma once

namespace platform {

/// The clocks of one application. Scaled values advance by the real frame time × time scale,
/// capped at `maximumDeltaTime`; inside a physics step the scaled clock reads the step's time.
struct TimeState {
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled seconds of this frame (fixed step inside a physics step)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double unscaledDeltaTimeAsDouble = 0.0;  // the same, as the frame was given it (unrounded)
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;          // scaled seconds at the start of this frame
    double fixedTime = 0.0;     // scaled seconds of the last physics step
    double unscaledTime = 0.0;  // real seconds at the start of this frame
    double realtimeSinceStartup = 0.0;
    double sceneLoadTime = 0.0;  // scaled time of the last replacing scene load
    int frameCount = 0;
    int targetFrameRate = -1;
    int captureFrameRate = 0;
    bool inFixedStep = false;

    double CurrentTime() const { return inFixedStep ? fixedTime : time; }
};

/// The current application's clocks.
namespace Time {
float TimeScale();
/// Sets the global time scale (negative values are taken as 0).
void SetTimeScale(float scale);
/// Scaled time in seconds: the physics clock inside a physics step, else the frame's.
float CurrentTime();
double CurrentTimeAsDouble();
float DeltaTime();
float UnscaledDeltaTime();
float UnscaledTime();
float FixedDeltaTime();
float FixedTime();
float RealtimeSinceStartup();
float TimeSinceLevelLoad();
float MaximumDeltaTime();
int FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
int CaptureFrameRate();
void SetCaptureFrameRate(int framesPerSecond);
bool InFixedStep();
}  // namespace Time

}  // namespace platform
