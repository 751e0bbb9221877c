#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace platform {
class Component;
}

namespace game {

/// The completion of an animation that a clip event ends. A new one replaces a pending one (the
/// old is dropped, never called). A watch started with `Watch` calls it, with a logged error, when
/// the clip's event has not come `seconds` after the start, so a lost event never leaves the
/// screen waiting (and its input off) for ever.
class PendingCompletion {
public:
    /// Stores `completion`; true when one was pending (and is now dropped).
    bool Set(std::function<void()> completion);
    bool IsPending() const { return static_cast<bool>(_completion); }
    /// Takes the pending completion, clears it and calls it (nothing when none is pending).
    void Finish();
    /// Starts, on `owner`, the watch of the completion just set: `seconds` of scaled time.
    void Watch(platform::Component& owner, float seconds, std::string what);

private:
    platform::Routine WatchRoutine(uint32_t serial, float seconds, std::string what);

    std::function<void()> _completion;
    uint32_t _serial = 0;
};

}  // namespace game
