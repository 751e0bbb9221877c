#pragma once

#include "platform/anim/AnimatorController.h"

namespace game {

/// The runner's animator controller: the parameters `CharacterAnimsController` sets, and the
/// clips of the model `PlayerLook` builds.
///
/// Base layer, running: "Grounded" (a braced stance, under the running layer whenever that has
/// weight), "Jump" (the take-off) into "Air" (blended by "JumpParam" from the tuck of the rise
/// through the top of the arc to the arms-up flight of the fall), "DoubleJump" (a forward
/// somersault on a jump in the air), "Land" (a squash) and "Ceiling" (ducked under a ceiling).
/// Base layer, skating: "Skate" (blended by "SkateAngle" from downhill through flat to uphill),
/// "SkateJump" (the pop), "SkateAir" (blended by "JumpParam"), "SkateTrick" (the board spins
/// under the feet on a jump in the air) and "SkateLand". The triggers "SwitchToSkating" and
/// "SwitchToRunning" cross over between the two.
///
/// Layer 1, the running layer (weighted by `PlayerMeshController`): "Run", blended by
/// "RunningSpeed" from a jog to a sprint and played at that speed, whose clips call the foot
/// events as each foot lands; "Rest" (no clip) while skating ("Skating") or off the floor, so that
/// no footstep sounds in the air or on the board.
platform::AnimatorController CharacterAnimatorController();

}  // namespace game
