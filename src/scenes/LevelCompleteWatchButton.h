#pragma once

#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace game {

class LevelCompleteController;

/// Adds "watch best run" to the level-complete card at `position` (canvas units from the card's
/// centre): the finished world's thumbnail (`ReplayThumbnailImage`) with a play mark and its
/// label, a button that shows once the screen shows its buttons and the level has a kept run.
void BuildWatchBestRunButton(platform::GameObject& card, LevelCompleteController& controller,
                             platform::Vector2 position);

}  // namespace game
