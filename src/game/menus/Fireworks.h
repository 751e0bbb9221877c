#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class RectTransform;
class Image;
}  // namespace platform

namespace game {

/// Bursts of sparks over an interface area, one burst after another while the object is active.
/// The sparks are the object's child images, made once; positions and colours come from the
/// cosmetic random stream.
class Fireworks : public platform::Component {
public:
    static constexpr int kSparksPerBurst = 18;
    static constexpr int kBursts = 3;
    static constexpr float kBurstSeconds = 1.3f;

    /// Makes the sparks under this object, which needs a rect transform spanning the area.
    void Build();
    void OnEnable() override;
    void Update() override;

private:
    struct Burst {
        platform::Vector2 centre;
        platform::Color color;
        float age = 0.0f;
        float speed = 0.0f;
    };
    void Restart(Burst& burst, float age);

    std::vector<platform::RectTransform*> _sparks;
    std::vector<platform::Image*> _images;
    std::vector<platform::Vector2> _directions;
    Burst _bursts[kBursts];
};

}  // namespace game
