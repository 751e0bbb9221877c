/*
 * Splits the time from construction to the first presented frame into named pieces, each measured
 * from the mark before it, and logs them as one line. The first frame closes the timeline.
 */
#include "StartupTimes.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace game {

namespace {
std::string Milliseconds(std::chrono::steady_clock::duration length) {
    return std::to_string(std::lround(std::chrono::duration<double, std::milli>(length).count()));
}
}  // namespace

StartupTimes::StartupTimes() : _start(Clock::now()), _last(_start) { _pieces.reserve(16); }

void StartupTimes::Mark(const char* piece) {
    if (_done) return;
    const Clock::time_point now = Clock::now();
    _pieces.push_back({piece, now - _last});
    _last = now;
}

void StartupTimes::FirstFramePresented() {
    if (_done) return;
    // Must come before `_done` is set, as marks are dropped from then on.
    Mark("first frame");
    _done = true;
    platform::Log::Info(Line());
}

std::string StartupTimes::Line() const {
    // The steady clock is the system's monotonic clock: a program that started this one can
    // compare its own reading with it.
    const double clockSeconds = std::chrono::duration<double>(_last.time_since_epoch()).count();
    char clock[48];
    std::snprintf(clock, sizeof clock, "%.6f", clockSeconds);
    std::string line = "[Startup] first frame " + Milliseconds(_last - _start) +
                       " ms after main (steady clock " + clock + " s):";
    // Each length is rounded by itself, so the pieces need not add up to the total: two of 1.4 ms
    // show as 1 and 1, their sum as 3.
    for (std::size_t i = 0; i < _pieces.size(); ++i)
        line += (i ? ", " : " ") + std::string(_pieces[i].name) + " " + Milliseconds(_pieces[i].length);
    return line;
}

}  // namespace game
