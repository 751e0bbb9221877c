/*
 * Relays the application's pause notifications through two events and runs the framework's
 * start-up steps in a fixed order. The events, the subscription feeding them and the run-once flag
 * sit in state held per application.
 */
#include "game/services/TavrinHelper.h"

#include <memory>

#include "game/services/TavrinBackHandler.h"
#include "game/services/gdpr/GdprConsentWindowTemplate.h"
#include "game/services/gdpr/TavrinGdpr.h"
#include "game/services/store/TavrinStore.h"
#include "platform/core/Application.h"
#include "platform/core/Templates.h"

namespace game {

namespace {

struct HelperState {
    std::unique_ptr<platform::Event<>> paused = std::make_unique<platform::Event<>>();
    std::unique_ptr<platform::Event<>> unpaused = std::make_unique<platform::Event<>>();
    platform::EventSubscription pauseSubscription;
    bool hooksRan = false;
};

HelperState& State() { return platform::Application::Current().Statics<HelperState>(); }

}  // namespace

namespace TavrinHelper {

platform::Event<>& ApplicationPaused() { return *State().paused; }
platform::Event<>& ApplicationUnpaused() { return *State().unpaused; }

void ClearSubscribers() {
    // New events: the old subscriptions then read as gone.
    State().paused = std::make_unique<platform::Event<>>();
    State().unpaused = std::make_unique<platform::Event<>>();
}

void Initialize() {
    HelperState& state = State();
    // Looks the events up at each notification instead of capturing them, so it still reaches the
    // current ones after ClearSubscribers has replaced both.
    state.pauseSubscription = platform::Application::Current().PauseEvent().Subscribe([](bool paused) {
        if (paused)
            ApplicationPaused().Invoke();
        else
            ApplicationUnpaused().Invoke();
    });
}

}  // namespace TavrinHelper

void RunTavrinStartupHooks() {
    HelperState& state = State();
    if (state.hooksRan) return;
    // Set before the steps run, so a nested call returns at once instead of starting them again.
    state.hooksRan = true;
    // Clearing has to come first: later it would drop listeners that the following steps may have
    // added.
    TavrinHelper::ClearSubscribers();
    TavrinHelper::Initialize();
    TavrinBackHandler::BeginAutoInitialize();
    RegisterGdprConsentWindowTemplate(platform::Templates::Current());
    TavrinGdpr::Initialize();
    TavrinStore::BeginAutoInitialize();
}

}  // namespace game
