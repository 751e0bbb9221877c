#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
class Animator;
class GameObject;
class Material;
}  // namespace platform

namespace game {

class CharacterAnimEvents;
class PlayerColor;
class CharacterAnimsController;
class GroundHitDebrisManager;
class ShadowProjector;
class VXTrail;

/// The colours the runner's look is built from.
struct PlayerLookConfig {
    platform::Color red{0.93f, 0.32f, 0.22f, 1.0f};
    platform::Color blue{0.17f, 0.40f, 0.90f, 1.0f};
};

/// What `BuildPlayerLook` made; all owned by scene objects.
struct PlayerLookParts {
    platform::GameObject* character = nullptr;
    CharacterAnimsController* animsController = nullptr;
    /// The footsteps' source: `CharacterFootDidTouchGroundEvent`.
    CharacterAnimEvents* animEvents = nullptr;
    GroundHitDebrisManager* debris = nullptr;
    VXTrail* trail = nullptr;
    ShadowProjector* shadow = nullptr;
};

/// Dresses the runner of the main game scene: the modelled character with feet, arms and a
/// skateboard on its "Character" child (animated from the runner's state, recoloured and spun on
/// colour switches), its ribbon trail, blob shadow, the particle effects of its landings, runs,
/// jumps, switches, skating and death, the debris pools, and the jump, late switch and skating
/// bursts. Only reads the runner: gameplay runs the same with or without it. Does nothing when
/// the runner has no character child or is dressed already.
PlayerLookParts BuildPlayerLook(platform::GameObject& runner, const PlayerLookConfig& config = {});

}  // namespace game

namespace game {

/// The modelled character alone, for a screen outside the levels: under `character` its model
/// and board (shown), the runner's animator (returned) with its poses, and the colours and
/// switch spin following `color`. Nothing drives the animator: its owner sets the parameters.
platform::Animator& BuildStandingCharacter(platform::GameObject& character, PlayerColor& color,
                                           const PlayerLookConfig& config = {});

}  // namespace game
