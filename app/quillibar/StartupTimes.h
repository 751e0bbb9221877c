#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace game {

/// How long each piece of a start takes, from `main` to the first frame on the screen: the
/// session marks the end of each piece, and once the first frame is presented the pieces go to
/// the log as one line ("[Startup] first frame 212 ms after main (steady clock 5123.456789 s):
/// window 96, scenes 14, ...").
/// Marks after that are not kept.
class StartupTimes {
public:
    StartupTimes();
    /// The time since the previous mark (or since `main`) belongs to `piece`.
    void Mark(const char* piece);
    /// Ends the timeline at the first frame presented and logs it; later calls do nothing.
    void FirstFramePresented();
    bool Done() const { return _done; }
    /// The line that was (or would be) logged.
    std::string Line() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Piece {
        const char* name;
        Clock::duration length;
    };
    Clock::time_point _start, _last;
    std::vector<Piece> _pieces;
    bool _done = false;
};

}  // namespace game
