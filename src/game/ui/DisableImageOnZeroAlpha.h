#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
}

namespace game {

/// Turns its image off while the image's colour is fully transparent (an animation faded it
/// out), so that it neither draws nor takes touches; checked at once and then every second of
/// game time.
class DisableImageOnZeroAlpha : public platform::Component {
public:
    static constexpr float kCheckInterval = 1.0f;

    void Awake() override;
    void Start() override;

private:
    platform::Routine Watch();

    platform::Ref<platform::Image> _image;
};

}  // namespace game
