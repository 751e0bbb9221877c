#include "game/flow/PauseKeys.h"

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/PauseManager.h"
#include "platform/input/Input.h"

namespace game {

void PauseKeys::Update() {
    CoreManagers* core = CoreManagers::Instance();
    PauseManager* pause = core ? core->GetPauseManager() : nullptr;
    HUDManager* hud = core ? core->GetHUDManager() : nullptr;
    if (!pause || !hud) return;
    if (pause->MenuShown()) {
        if (platform::Input::GetButtonDown("Pause"))
            pause->PressContinue();
        else if (platform::Input::GetKeyDown(platform::KeyCodeEnum::R))
            pause->PressRestart();
    } else if (!pause->Paused() && platform::Input::GetButtonDown("Pause")) {
        hud->PauseButtonWasPressed();
    }
}

}  // namespace game
