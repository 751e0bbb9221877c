#pragma once

#include "platform/core/Event.h"

namespace game {

/// Forwards the application's pause and resume to the service framework's two events. Its
/// state belongs to the application; `Initialize` runs once at start, before the first scene.
namespace TavrinHelper {

platform::Event<>& ApplicationPaused();
platform::Event<>& ApplicationUnpaused();
/// Removes every listener of both events (the first start-up step).
void ClearSubscribers();
/// Follows the application's pause notifications from now on.
void Initialize();

}  // namespace TavrinHelper

/// The service framework's start-up steps, run once per application before its first scene:
/// the helper's listeners cleared, the helper set up, the back-button handler made, then the
/// consent check and the store's start when configured.
void RunTavrinStartupHooks();

}  // namespace game
