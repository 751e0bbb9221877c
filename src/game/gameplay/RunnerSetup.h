#pragma once

#include <string>

#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/QuillibarColor.h"
#include "game/gameplay/RunnerTuning.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Rigidbody2D;
class CapsuleCollider2D;
}  // namespace platform

namespace game {

class GroundedCheck;
class PlayerMovement;
class PlayerJump;
class PlayerController;
class PlayerAutoSwitch;
class AreaDetector;
class LateColorSwitchBoost;
class SpeedUpPickupPlayerBoost;

/// How to build a runner. Full defaults; read by `RunnerSetup::Build` and not kept.
struct RunnerConfig {
    std::string name = "Player";
    std::string tag = "Player";
    /// World position of the runner's feet.
    platform::Vector2 position{0.0f, 0.0f};
    /// Set directly once the runner is built, before anything listens to its colour. The main
    /// game scene leaves it at the default and lets the level start set the level's colour.
    QuillibarColor startColor = QuillibarColor::Blue;
    float force = RunnerTuning::kForce;
    platform::Vector2 startVelocity = RunnerTuning::kStartVelocity;
    std::string redGroundTag = PlayerColor::kDefaultRedGroundTag;
    std::string blueGroundTag = PlayerColor::kDefaultBlueGroundTag;
    std::string neutralGroundTag = PlayerColor::kDefaultNeutralGroundTag;
    /// Adds an empty child object as the character's visual, hidden on death.
    bool addCharacter = true;
};

/// The parts of a built runner, all owned by its scene object.
struct RunnerParts {
    platform::GameObject* object = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::CapsuleCollider2D* collider = nullptr;
    PlayerColor* color = nullptr;
    GroundedCheck* groundedCheck = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerJump* jump = nullptr;
    PlayerController* controller = nullptr;
    PlayerAutoSwitch* autoSwitch = nullptr;
    AreaDetector* areaDetector = nullptr;
    LateColorSwitchBoost* lateColorSwitchBoost = nullptr;
    SpeedUpPickupPlayerBoost* speedUpPickupPlayerBoost = nullptr;
    platform::GameObject* character = nullptr;
};

/// Builds the runner's scene object in the scene being built (else the active one): a dynamic
/// body and capsule collider on the Player layer with the values of `RunnerTuning`, and the
/// runner's components, woken together so that they find each other. Installs the physics world
/// on the current application when it has none.
///
/// The components are added in the order their physics steps run: colour, ground detection, area
/// detector (so an area's bits apply to the movement in the step they are found), controller,
/// movement, jump, late colour switch boost, gate switching. The controls (`GameControlsManager`) are the
/// scene's; the runner finds them when it wakes or starts.
class RunnerSetup {
public:
    RunnerSetup() = delete;
    static RunnerParts Build(const RunnerConfig& config = {});
};

}  // namespace game
