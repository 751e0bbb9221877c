#pragma once

#include <array>
#include <memory>

#include "game/data/Medal.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace game {

/// Shows a medal type on an image: the bronze, silver or gold picture, none for `None`.
class MedalView : public platform::Component {
public:
    void SetImage(platform::Image* image) { _medalImage = image; }
    /// Bronze, silver and gold, in that order.
    void SetSprites(std::array<std::shared_ptr<platform::Sprite>, 3> sprites) {
        _sprites = std::move(sprites);
    }

    Medal::MedalTypeEnum MedalType() const { return _medalType; }
    void SetMedalType(Medal::MedalTypeEnum type);

    /// The three medal pictures of the interface art.
    static std::array<std::shared_ptr<platform::Sprite>, 3> DefaultSprites();

private:
    platform::Ref<platform::Image> _medalImage;
    std::array<std::shared_ptr<platform::Sprite>, 3> _sprites;
    Medal::MedalTypeEnum _medalType = Medal::MedalTypeEnum::None;
};

}  // namespace game
