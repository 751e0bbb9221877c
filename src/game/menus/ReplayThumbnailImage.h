#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace game {

/// A picture of the finished level's world on the level-complete screen: before its first frame
/// its image shows the entry of the thumbnails at the hand-over's world number (an image without a
/// picture when the world has none).
class ReplayThumbnailImage : public platform::Component {
public:
    void SetImage(platform::Image* image) { _image = image; }
    /// One picture per world, in world order.
    void SetThumbnails(std::vector<std::shared_ptr<platform::Sprite>> thumbnails) {
        _thumbnails = std::move(thumbnails);
    }

    void Start() override;

private:
    platform::Ref<platform::Image> _image;
    std::vector<std::shared_ptr<platform::Sprite>> _thumbnails;
};

}  // namespace game
