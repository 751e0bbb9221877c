/*
 * Advances an application in frames of fixed length, running the scripted calls due before each
 * one; RunUntil and RunFor both go through Step.
 */
#include "platform/core/HeadlessRunner.h"

#include <cmath>

namespace platform {

void HeadlessRunner::Step(int frames) {
    for (int i = 0; i < frames && !_app.HasQuit(); ++i) {
        auto range = _script.equal_range(_frame);
        // A call that schedules another for this same frame extends the range, so the new one runs
        // too.
        for (auto it = range.first; it != range.second; ++it) it->second();
        _script.erase(range.first, range.second);
        _app.RunFrame(_frameTime);
        ++_frame;
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (_app.HasQuit()) return false;
        Step();
        if (done()) return true;
    }
    return false;
}

// Rounds to whole frames: 1 second at 0.02 gives 50.
void HeadlessRunner::RunFor(double seconds) { Step(static_cast<int>(std::llround(seconds / _frameTime))); }

}  // namespace platform
