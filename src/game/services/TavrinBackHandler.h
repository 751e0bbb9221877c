#pragma once

#include <functional>
#include <string>

#include "game/services/TavrinSingleton.h"
#include "platform/core/Event.h"

namespace game {

/// Runs the one back action when the back key (Escape, which a phone's back button sends) goes
/// down. The action is used once: it is cleared after it ran, unless it set another action of a
/// different name meanwhile. Set by name, since the name is how a new action is told from the
/// old one. Nothing in the game sets one today; note that Escape also pauses a level.
class TavrinBackHandler : public TavrinSingleton<TavrinBackHandler> {
public:
    static constexpr const char* kTypeName = "game::TavrinBackHandler";

    /// Start-up step: makes the handler and clears its action, once.
    static void BeginAutoInitialize();
    /// Replaces the back action (none with an empty callback).
    static void SetBackAction(std::string name, std::function<void()> action);
    /// The name of the action set, empty when none.
    static const std::string& BackActionName();
    /// Raised by nothing; kept for listeners that want it.
    static platform::Event<>& BackActionBackup();

    void Initialize() override;
    void Update() override;
};

}  // namespace game
