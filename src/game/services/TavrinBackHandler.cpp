/*
 * Holds one named back action per application and runs it when Escape goes down. SetBackAction
 * fills the shared state; Update reads it on each call and clears it after use.
 */
#include "game/services/TavrinBackHandler.h"

#include "platform/input/Input.h"

namespace game {

namespace {
struct BackState {
    std::string name;
    std::function<void()> action;
    platform::Event<> backup;
};
BackState& State() { return platform::Application::Current().Statics<BackState>(); }
}  // namespace

void TavrinBackHandler::BeginAutoInitialize() {
    if (TavrinBackHandler* handler = Instance()) handler->Initialize();
}

void TavrinBackHandler::Initialize() {
    if (IsInitialized()) return;
    SetBackAction({}, {});
    SetIsInitialized(true);
}

void TavrinBackHandler::SetBackAction(std::string name, std::function<void()> action) {
    BackState& state = State();
    state.name = action ? std::move(name) : std::string();
    state.action = std::move(action);
}

const std::string& TavrinBackHandler::BackActionName() { return State().name; }
platform::Event<>& TavrinBackHandler::BackActionBackup() { return State().backup; }

void TavrinBackHandler::Update() {
    BackState& state = State();
    if (!state.action || !platform::Input::GetKeyDown(platform::KeyCodeEnum::Escape)) return;
    // Name and callback are copied first because the action may call SetBackAction, which
    // overwrites both while it runs.
    const std::string ran = state.name;
    const std::function<void()> action = state.action;  // the action may replace itself
    action();
    // An action "menu" that sets "shop" leaves "shop" in place; one that sets "menu" again is
    // cleared.
    if (!state.action || state.name == ran) SetBackAction({}, {});
}

}  // namespace game
