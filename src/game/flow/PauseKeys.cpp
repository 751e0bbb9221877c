/*
 * Turns key presses into submits on the interface's buttons instead of calling the pause code, so
 * keys and taps follow the same path. Whether the menu is shown decides which buttons the keys
 * reach.
 */
#include "game/flow/PauseKeys.h"

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/PauseManager.h"
#include "game/input/InputBindings.h"
#include "game/ui/PauseMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// A key press counts as a tap on the button: only an active, interactable button takes it.
void Press(platform::Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    platform::BaseEventData data;
    button->OnSubmit(data);
}

}  // namespace

void PauseKeys::Update() {
    CoreManagers* core = CoreManagers::Instance();
    PauseManager* pause = core ? core->GetPauseManager() : nullptr;
    HUDManager* hud = core ? core->GetHUDManager() : nullptr;
    if (!pause || !hud) return;
    const bool pauseKey = InputBindings::Pressed(InputBindings::ActionEnum::Pause);
    PauseMenuManager* menu = pause->GetPauseMenuManager();
    // Once the menu no longer counts as shown, Paused still holds until the resume countdown ends,
    // so neither branch takes the pause key in between.
    if (menu && menu->MenuShown()) {
        if (pauseKey) Press(menu->ContinueButton());
        if (platform::Input::GetKeyDown(platform::KeyCodeEnum::R)) Press(menu->RestartButton());
    } else if (!pause->Paused() && pauseKey) {
        Press(hud->PauseButton());
    }
}

}  // namespace game
