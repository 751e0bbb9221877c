#pragma once

#include "platform/core/Math.h"

namespace platform {

/// One live particle of a `ParticleSystem`, in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;  ///< units per second
    Color startColor = Color::White();
    float startSize = 1.0f;      ///< world units
    float startLifetime = 1.0f;  ///< seconds
    float remainingLifetime = 1.0f;
    float rotation = 0.0f;  ///< degrees about `axisOfRotation`
    /// What is drawn now: the start colour and size through the system's over-lifetime settings.
    Color color = Color::White();
    float size = 1.0f;
    Vector3 axisOfRotation{0.0f, 0.0f, 1.0f};

    /// 0 when emitted, 1 when it dies.
    float NormalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

}  // namespace platform
