#include "game/flow/PauseManager.h"

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/TimeManager.h"
#include "game/util/ExtensionMethods.h"
#include "platform/core/Time.h"

namespace game {

namespace {
HUDManager* Hud() {
    CoreManagers* core = CoreManagers::Instance();
    return core ? core->GetHUDManager() : nullptr;
}
}  // namespace

void PauseManager::PauseGame() {
    if (_paused) return;
    _menuShown = true;
    if (TimeManager* time = TimeManager::Instance()) time->SetPause(true);
    if (HUDManager* hud = Hud()) hud->SetHideAll(true);
    _paused = true;
}

void PauseManager::ResumeGame() {
    if (!_paused) return;
    StartUniqueRoutine(*this, "Resume", Resume());
}

platform::Routine PauseManager::Resume() {
    _menuShown = false;
    float elapsed = 0.0f;
    for (;;) {
        elapsed += platform::Time::UnscaledDeltaTime();
        if (HUDManager* hud = Hud()) hud->SetPauseResumeInfo(elapsed / kResumeDuration);
        if (elapsed >= kResumeDuration) break;
        co_await platform::WaitForEndOfFrame{};
    }
    if (HUDManager* hud = Hud()) hud->SetHideAll(false);
    if (TimeManager* time = TimeManager::Instance()) time->SetPause(false);
    _paused = false;
    DidFinishResumingEvent.Invoke();
}

}  // namespace game
