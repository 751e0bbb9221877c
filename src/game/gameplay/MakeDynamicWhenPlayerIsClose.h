#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// A falling platform: held in place (kinematic) until the runner comes within the trigger
/// distance of it along x, then left to physics (it falls, or swings on its joints); frozen
/// again (kinematic, at rest where it is) once the runner has passed it by the disable distance
/// or fallen out of the level, and the component disables itself. Goes once through
/// held → free → frozen; only a scene reload resets it.
///
/// Settings are read when the component starts. The body defaults to the one on this object;
/// the runner comes from the scene's `MainGameParts` unless one is given with
/// `SetPlayerRigidbody2D`.
class MakeDynamicWhenPlayerIsClose : public platform::Component {
public:
    /// Runner height below which a freed platform is frozen, world units.
    static constexpr float kPlayerFallHeight = -2.0f;

    void SetRigidbody2D(platform::Rigidbody2D* rigidbody2D) { _rigidbody2D = rigidbody2D; }
    /// World units before the platform's start x at which it is freed, default 5.
    void SetTriggerDistance(float distance) { _triggerDistance = distance; }
    /// World units past the platform's start x at which it is frozen, default 5.
    void SetDisableDistance(float distance) { _disableDistance = distance; }
    void SetPlayerRigidbody2D(platform::Rigidbody2D* playerRigidbody2D) {
        _playerRigidbody2D = playerRigidbody2D;
    }

    bool Triggered() const { return _triggered; }
    /// The platform's world x when the component started.
    float PosX() const { return _posX; }

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
    float _triggerDistance = 5.0f;
    float _disableDistance = 5.0f;
    bool _triggered = false;
    float _posX = 0.0f;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
};

}  // namespace game
