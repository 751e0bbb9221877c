/*
 * Turns the numbers held by the start, finish and death effects into screen rectangles each frame,
 * keeping no state of its own. The effects are looked up again through MainGameParts each time,
 * and a null or inactive one is skipped. The rectangles are issued in a fixed order: bars, then
 * white, then black.
 */
#include "game/visuals/ScreenEffectsOverlay.h"

#include "game/flow/MainGameParts.h"
#include "game/visuals/DeathEffect.h"
#include "game/visuals/FinishEffect.h"
#include "game/visuals/StartEffect.h"
#include "platform/core/Screen.h"
#include "platform/render/ScreenOverlay.h"

namespace game {

void ScreenEffectsOverlay::LateUpdate() {
    MainGameParts* parts = MainGameParts::Instance();
    if (!parts) return;
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    if (StartEffect* start = parts->GetStartEffect(); start && start->Opening() < 1.0f) {
        // Two bars meeting in the middle, sliding to the top and bottom edges.
        const float bar = h * 0.5f * (1.0f - start->Opening());
        const platform::Color ink{0.05f, 0.05f, 0.08f, 1.0f};
        // On a screen 1000 high, an opening of 0 gives two bars of 500 that meet; 0.5 gives 250
        // each.
        platform::ScreenOverlay::DrawRect({0.0f, h - bar, w, bar}, ink);
        platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, bar}, ink);
    }
    if (FinishEffect* finish = parts->GetFinishEffect(); finish && finish->OverlayActive())
        platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, h}, {1.0f, 1.0f, 1.0f, finish->OverlayAlpha()});
    if (DeathEffect* death = parts->GetDeathEffect(); death && death->OverlayActive())
        platform::ScreenOverlay::DrawRect({0.0f, 0.0f, w, h}, {0.0f, 0.0f, 0.0f, death->OverlayAlpha()});
}

}  // namespace game
