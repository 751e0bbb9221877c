/*
 * Switches the check mark, detail text and lock of one objective line, each independently of the
 * others. A part that is not set is skipped, so a line may lack any of them.
 */
#include "game/ui/PauseObjective.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void PauseObjective::SetParts(platform::Image* checkmarkImage, platform::Text* detailText,
                              platform::Image* lockImage) {
    _checkmarkImage = checkmarkImage;
    _detailText = detailText;
    _lockImage = lockImage;
}

void PauseObjective::SetCompleted(bool completed) {
    if (platform::Image* image = _checkmarkImage.Get()) image->SetEnabled(completed);
}

void PauseObjective::SetObjectiveText(std::string_view text) {
    platform::Text* detail = _detailText.Get();
    if (!detail) return;
    detail->SetEnabled(!text.empty());
    // An empty text leaves the old string in the disabled element.
    if (!text.empty()) detail->SetText(text);
}

void PauseObjective::SetLocked(bool locked) {
    if (platform::Image* image = _lockImage.Get()) image->SetEnabled(locked);
}

}  // namespace game
