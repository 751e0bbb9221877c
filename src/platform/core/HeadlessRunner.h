#pragma once

#include <functional>
#include <map>

#include "platform/core/Application.h"

namespace platform {

/// Drives an application without a window: every frame has the same real length, and scripted
/// calls run between frames (before the frame they are scheduled for).
class HeadlessRunner {
public:
    static constexpr double kDefaultFrameTime = 0.02;

    explicit HeadlessRunner(Application& app, double frameTime = kDefaultFrameTime)
        : _app(app), _frameTime(frameTime) {}

    /// Frames run so far.
    int Frame() const { return _frame; }
    double FrameTime() const { return _frameTime; }
    void SetFrameTime(double seconds) { _frameTime = seconds; }

    /// Schedules `call` to run just before frame `frame` (counted by this runner from 0).
    void At(int frame, std::function<void()> call) { _script.emplace(frame, std::move(call)); }

    void Step(int frames = 1);
    /// Steps until `done` holds after a frame, or `maxFrames` frames ran; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    /// Steps for `seconds` of real time.
    void RunFor(double seconds);

private:
    Application& _app;
    double _frameTime;
    int _frame = 0;
    std::multimap<int, std::function<void()>> _script;
};

}  // namespace platform
