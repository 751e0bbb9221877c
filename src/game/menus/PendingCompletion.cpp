/*
 * Holds one callback and a serial number that changes at each set and finish, by which a delayed
 * watch tells whether its own callback is still pending.
 */
#include "game/menus/PendingCompletion.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace game {

bool PendingCompletion::Set(std::function<void()> completion) {
    const bool replaced = IsPending();
    _completion = std::move(completion);
    ++_serial;
    return replaced;
}

void PendingCompletion::Finish() {
    if (!_completion) return;
    // Moved out and cleared before the call, so the completion may itself set a new one without
    // losing it.
    std::function<void()> completion = std::move(_completion);
    _completion = nullptr;
    ++_serial;
    completion();
}

void PendingCompletion::Watch(platform::Component& owner, float seconds, std::string what) {
    owner.StartRoutine(WatchRoutine(_serial, seconds, std::move(what)));
}

platform::Routine PendingCompletion::WatchRoutine(uint32_t serial, float seconds, std::string what) {
    co_await platform::WaitForSeconds(seconds);
    // A watch started at serial 1 finds 2 once that completion has finished, and ends silently.
    if (serial != _serial || !IsPending()) co_return;
    platform::Log::Error("[LevelPanel] " + what + " did not report its end in time; going on without it");
    Finish();
}

}  // namespace game
