/*
 * Holds the single watch state of the running application, which `Begin` arms, the playback feeds
 * with frame lengths and `End` clears before handing control back.
 */
#include "game/flow/WatchSetup.h"

#include <utility>

#include "platform/core/Application.h"

namespace game {

namespace {
struct WatchState {
    bool watching = false;
    std::function<void()> onEnd;
    std::optional<double> nextFrameSeconds;
};
WatchState& State() { return platform::Application::Current().Statics<WatchState>(); }
}  // namespace

void WatchSetup::Begin(std::function<void()> onEnd) {
    WatchState& state = State();
    state.watching = true;
    state.onEnd = std::move(onEnd);
    state.nextFrameSeconds.reset();
}

bool WatchSetup::IsWatching() { return State().watching; }

void WatchSetup::End() {
    WatchState& state = State();
    if (!state.watching) return;
    state.watching = false;
    state.nextFrameSeconds.reset();
    // Moved out and cleared before the call, so a callback that starts another watch keeps its new
    // state, and one that calls `End` again returns at the check above.
    std::function<void()> onEnd = std::move(state.onEnd);
    state.onEnd = nullptr;
    if (onEnd) onEnd();
}

std::optional<double> WatchSetup::NextFrameSeconds() { return State().nextFrameSeconds; }

void WatchSetup::SetNextFrameSeconds(std::optional<double> seconds) { State().nextFrameSeconds = seconds; }

}  // namespace game
