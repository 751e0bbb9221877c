#include "game/visuals/ScreenEffectsOverlay.h"

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/PauseManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/visuals/DeathEffect.h"
#include "game/visuals/FinishEffect.h"
#include "game/visuals/StartEffect.h"
#include "platform/core/Screen.h"
#include "platform/render/ScreenOverlay.h"

namespace game {

void ScreenEffectsOverlay::Start() {
    using VXLocalization::LocalizationManager;
    _pausedText = LocalizationManager::LocalizedString("Paused");
    _pauseKeysText = LocalizationManager::LocalizedString("PauseKeysHint");
}

void ScreenEffectsOverlay::LateUpdate() {
    MainGameParts* parts = MainGameParts::Instance();
    if (!parts) return;
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    if (StartEffect* start = parts->GetStartEffect(); start && start->Opening() < 1.0f) {
        // Two bars meeting in the middle, sliding to the top and bottom edges.
        const float bar = h * 0.5f * (1.0f - start->Opening());
        const platform::Color ink{0.05f, 0.05f, 0.08f, 1.0f};
        platform::ScreenOverlay::DrawRect({0.0f, h - bar, w, bar}, ink);
        platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, bar}, ink);
    }
    if (FinishEffect* finish = parts->GetFinishEffect(); finish && finish->OverlayActive())
        platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, h}, {1.0f, 1.0f, 1.0f, finish->OverlayAlpha()});
    if (CoreManagers* core = CoreManagers::Instance()) {
        PauseManager* pause = core->GetPauseManager();
        HUDManager* hud = core->GetHUDManager();
        if (pause && pause->MenuShown()) {
            const platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
            platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, h}, {0.02f, 0.03f, 0.08f, 0.55f});
            platform::ScreenOverlay::DrawText(_pausedText, {w * 0.5f, h * 0.55f}, h * 0.09f, white,
                                              platform::ScreenOverlay::TextAlignEnum::Center);
            platform::ScreenOverlay::DrawText(_pauseKeysText, {w * 0.5f, h * 0.45f}, h * 0.035f, white,
                                              platform::ScreenOverlay::TextAlignEnum::Center);
        } else if (hud && hud->PauseResumeProgress() < 1.0f) {
            // The resume countdown: a bar that empties before time runs again.
            const float left = 1.0f - hud->PauseResumeProgress();
            platform::ScreenOverlay::DrawRect({w * 0.3f, h * 0.48f, w * 0.4f * left, h * 0.04f},
                                              {1.0f, 1.0f, 1.0f, 0.8f});
        }
    }
    if (DeathEffect* death = parts->GetDeathEffect(); death && death->OverlayActive())
        platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, h}, {0.0f, 0.0f, 0.0f, death->OverlayAlpha()});
}

}  // namespace game
