/*
 * Picks the finished level's picture by world number; with three thumbnails, world 2 shows the
 * last one and world 3 clears the sprite.
 */
#include "game/menus/ReplayThumbnailImage.h"

#include "game/ui/LevelCompleteSetup.h"
#include "platform/ui/Image.h"

namespace game {

void ReplayThumbnailImage::Start() {
    platform::Image* image = _image.Get();
    if (!image) return;
    const int world = LevelCompleteSetup::WorldNum();
    image->SetSprite(world >= 0 && world < static_cast<int>(_thumbnails.size())
                         ? _thumbnails[static_cast<std::size_t>(world)]
                         : nullptr);
}

}  // namespace game
