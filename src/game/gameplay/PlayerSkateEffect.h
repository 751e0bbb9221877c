#pragma once

#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// The speed trail of particles behind the runner, in every physics step: while it jumps, a
/// stream of flying particles; while it runs on ground less than 45 degrees from flat (and faster
/// than 1.5 units per second), a spray of ground particles. Particles are laid evenly between the
/// last step's position and this one's, out of the anchor (the character's back), and whiten
/// with speed.
class PlayerSkateEffect : public platform::Component {
public:
    enum class SkateParticlesType { None = 0, Red = 1, Blue = 2, RedGround = 3, BlueGround = 4 };

    struct Parts {
        platform::ParticleSystem* flying = nullptr;
        platform::ParticleSystem* ground = nullptr;
        platform::Rigidbody2D* body = nullptr;
        platform::Transform* anchor = nullptr;
        GroundedCheck* groundedCheck = nullptr;
        PlayerJump* playerJump = nullptr;
        PlayerColor* playerColor = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetBaseColors(platform::Color red, platform::Color blue) {
        _redColor = red;
        _blueColor = blue;
    }
    /// The whitening: t = clamp01((speed + offset) × mul) towards `highSpeedColor`.
    void SetColorSpeed(float offset, float mul, platform::Color highSpeedColor) {
        _colorSpeedOffset = offset;
        _colorSpeedMul = mul;
        _highSpeedColor = highSpeedColor;
    }

    SkateParticlesType Kind() const { return _skateParticlesType; }

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Vector3 EmitPosition(platform::Vector2 p, float accumulator, float dt) const;

    platform::Ref<platform::ParticleSystem> _flyingParticleSystem;
    platform::Ref<platform::ParticleSystem> _groundParticleSystem;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    TransformRef _anchorTransform;
    platform::Ref<GroundedCheck> _groundedCheck;
    platform::Ref<PlayerJump> _playerJump;
    platform::Ref<PlayerColor> _playerColor;
    float _groundParticlesGenerationInterval = 0.01f;
    float _flyingParticlesGenerationInterval = 0.008f;
    float _colorSpeedOffset = -1.0f;
    float _colorSpeedMul = 1.0f;
    platform::Color _highSpeedColor = platform::Color::White();
    platform::Color _redColor{0.93f, 0.32f, 0.22f, 1.0f};
    platform::Color _blueColor{0.17f, 0.40f, 0.90f, 1.0f};
    SkateParticlesType _skateParticlesType = SkateParticlesType::None;
    platform::Vector2 _prevPlayerRigidbody2DPos;
    float _groundPSTimeAccumulator = 0.0f;
    float _flyingPSTimeAccumulator = 0.0f;
};

}  // namespace game
