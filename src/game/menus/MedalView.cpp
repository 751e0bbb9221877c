/*
 * Maps a medal type to one of three pictures and disables the image when no picture matches.
 */
#include "game/menus/MedalView.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace game {

void MedalView::SetMedalType(Medal::MedalTypeEnum type) {
    _medalType = type;
    platform::Image* image = _medalImage.Get();
    if (!image) return;
    // The array has no entry for "no medal", so a type value of 2 gives index 1, silver, while 0
    // gives -1 and hides the image.
    const int index = static_cast<int>(type) - 1;
    const bool shown = index >= 0 && index < static_cast<int>(_sprites.size());
    image->SetSprite(shown ? _sprites[static_cast<std::size_t>(index)] : nullptr);
    image->SetEnabled(shown);
}

std::array<std::shared_ptr<platform::Sprite>, 3> MedalView::DefaultSprites() {
    return {platform::Sprite::Load("ui/medal_bronze.png"), platform::Sprite::Load("ui/medal_silver.png"),
            platform::Sprite::Load("ui/medal_gold.png")};
}

}  // namespace game
