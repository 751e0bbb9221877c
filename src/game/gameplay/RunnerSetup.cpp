/*
 * Assembles the runner as one scene object: identity and position first, then body and collider,
 * then the gameplay components, and last an optional character child. Each piece is configured
 * right after it is added, and its pointer is recorded in the returned parts. An awake batch spans
 * the whole assembly, so the components wake with their siblings and settings already in place.
 */
#include "game/gameplay/RunnerSetup.h"

#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerAutoSwitch.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

RunnerParts RunnerSetup::Build(const RunnerConfig& config) {
    // Comes first, so that a physics world exists before the body and collider are added.
    platform::PhysicsWorld::Install(platform::Application::Current());

    RunnerParts parts;
    // Lives until the function returns. Ending it earlier would let components wake before the
    // siblings they look up have been added.
    platform::AwakeBatch batch;

    platform::GameObject& object = platform::GameObject::Create(config.name);
    object.SetTag(config.tag);
    object.SetLayer(GameLayers::kPlayer);
    object.GetTransform().SetPosition({config.position.x, config.position.y, 0.0f});
    parts.object = &object;

    platform::Rigidbody2D& body = object.AddComponent<platform::Rigidbody2D>();
    body.SetBodyType(platform::Rigidbody2D::BodyTypeEnum::Dynamic);
    body.SetMass(RunnerTuning::kMass);
    body.SetGravityScale(RunnerTuning::kGravityScale);
    body.SetLinearDrag(RunnerTuning::kLinearDrag);
    // Keeps the capsule upright; contacts would otherwise tip it, and its lowest point would no
    // longer match the feet clearance.
    body.SetFreezeRotation(true);
    body.SetInterpolation(true);
    // The body gets the same position as the transform above, so both start out agreeing.
    body.SetPosition(config.position);
    parts.body = &body;

    platform::CapsuleCollider2D& collider = object.AddComponent<platform::CapsuleCollider2D>();
    collider.SetSize(RunnerTuning::kColliderSize);
    // The centre sits 0.8 × 0.5 - 0.075 = 0.325 above the origin, which puts the capsule's bottom
    // at 0.325 - 0.4 = -0.075.
    collider.SetOffset(RunnerTuning::kColliderOffset);
    collider.SetFriction(RunnerTuning::kFriction);
    collider.SetBounciness(RunnerTuning::kBounciness);
    parts.collider = &collider;

    PlayerColor& color = object.AddComponent<PlayerColor>();
    color.SetGroundTags(config.redGroundTag, config.blueGroundTag, config.neutralGroundTag);
    parts.color = &color;

    GroundedCheck& groundedCheck = object.AddComponent<GroundedCheck>();
    // The masks here hold one bit per layer, so the layer index has to be shifted; passing the
    // index itself would select other layers.
    groundedCheck.SetGroundLayerMask(1 << GameLayers::kGround);
    parts.groundedCheck = &groundedCheck;

    AreaDetector& areaDetector = object.AddComponent<AreaDetector>();
    areaDetector.SetAreaAffectorLayerMask(1 << GameLayers::kAreas);
    areaDetector.SetRadius(AreaDetector::kDefaultRadius);
    parts.areaDetector = &areaDetector;

    // Added ahead of the movement and jump because the order of these calls is the order of their
    // physics steps. Moving a block changes which component acts first within a step.
    parts.controller = &object.AddComponent<PlayerController>();

    PlayerMovement& movement = object.AddComponent<PlayerMovement>();
    movement.SetForce(config.force);
    movement.SetStartVelocity(config.startVelocity);
    parts.movement = &movement;

    parts.jump = &object.AddComponent<PlayerJump>();
    parts.lateColorSwitchBoost = &object.AddComponent<LateColorSwitchBoost>();
    parts.speedUpPickupPlayerBoost = &object.AddComponent<SpeedUpPickupPlayerBoost>();

    PlayerAutoSwitch& autoSwitch = object.AddComponent<PlayerAutoSwitch>();
    autoSwitch.SetAutoSwitchGateLayerMask(1 << GameLayers::kGates);
    autoSwitch.SetPlayerColor(&color);
    parts.autoSwitch = &autoSwitch;

    if (config.addCharacter) {
        // Parented to the runner, so it follows it, but put on the default layer instead of the
        // Player layer. Without `addCharacter` the controller is given no character and
        // `parts.character` stays null.
        platform::GameObject& character = platform::GameObject::Create("Character", &object);
        character.SetLayer(platform::GameObject::kDefaultLayer);
        parts.controller->SetCharacter(&character);
        parts.character = &character;
    }

    // Set directly; nothing listens yet, so it raises no event anyone hears.
    color.SetColor(config.startColor);
    // The pointers are plain references into the scene object and must not be used after it is
    // destroyed.
    return parts;
}

}  // namespace game
