/*
 * Keeps a level's progress exactly as given and shows it on an image, clamped, with NaN or
 * infinity drawn empty.
 */
#include "game/menus/LevelPanelUnfinished.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"

namespace game {

void LevelPanelUnfinished::SetProgress(float progress) {
    _progress = progress;
    const float fill = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    if (platform::Image* image = _progressCircleImage.Get()) image->SetFillAmount(fill);
}

}  // namespace game
