/*
 * Exposes the current application's clocks as free functions that read its time state on every
 * call, so results follow whether a physics step is in progress.
 */
#include "platform/core/Time.h"

#include "platform/core/Application.h"

namespace platform::Time {

namespace {
TimeState& State() { return Application::Current().GetTime(); }
}  // namespace

float TimeScale() { return State().timeScale; }
// Written so that NaN also becomes 0, as it fails the comparison.
void SetTimeScale(float scale) { State().timeScale = scale > 0.0f ? scale : 0.0f; }
// Float precision fades as time grows: past 131072 seconds, about 36 hours, neighbouring values
// are 1/64 s apart. The double version avoids this.
float CurrentTime() { return static_cast<float>(State().CurrentTime()); }
double CurrentTimeAsDouble() { return State().CurrentTime(); }
float DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float UnscaledTime() { return static_cast<float>(State().unscaledTime); }
float FixedDeltaTime() { return State().fixedDeltaTime; }
float FixedTime() { return static_cast<float>(State().fixedTime); }
float RealtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
// Subtracts in double and narrows afterwards, so a short time since loading stays precise in a
// long session.
float TimeSinceLevelLoad() { return static_cast<float>(State().CurrentTime() - State().sceneLoadTime); }
float MaximumDeltaTime() { return State().maximumDeltaTime; }
int FrameCount() { return State().frameCount; }
int TargetFrameRate() { return State().targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int CaptureFrameRate() { return State().captureFrameRate; }
void SetCaptureFrameRate(int framesPerSecond) { State().captureFrameRate = framesPerSecond; }
bool InFixedStep() { return State().inFixedStep; }

}  // namespace platform::Time
