#pragma once

#include "platform/core/Math.h"

namespace game {

/// The runner's body, collider and movement values, chosen together. The movement and jump
/// components fix the shape of a jump (a velocity floor of 4 at the press, then upward forces of
/// 5, 2.5, 1.25, ... while held) and of the run (speed × 0.9 per step plus force × 0.02); what
/// is left to us is the body those act on. Figures in the comments are measured on real Box2D
/// worlds by the runner scenario tests.
namespace RunnerTuning {

// --- Run ------------------------------------------------------------------------------------

/// Forward force, world units per second squared. With the friction 0.9 per step and 50 steps a
/// second the speed settles at 0.18 × force: 39 gives 7.0 units per second, the pace the levels
/// are drawn for (about 7 units a second). Levels may override it.
constexpr float kForce = 39.0f;
/// Start velocity, so the first second is not spent accelerating from rest; the run still
/// settles at its own pace within half a second.
constexpr platform::Vector2 kStartVelocity{6.0f, 0.0f};

// --- Body -----------------------------------------------------------------------------------

/// Kilograms. The sustained part of a held jump is a fixed impulse of 0.2 N·s (the forces 5,
/// 2.5, ... over 0.02 s steps); on this mass it adds about 3 units per second to the 4 of the
/// press, so a full hold rises about three times as high as a tap (height grows with the square
/// of the take-off speed: (7 / 4)² ≈ 3). A heavier runner would make holding pointless, a
/// lighter one would turn every press into a full jump. Measured: tap 1.0, full hold 3.0, a
/// held air jump from the top of the arc 3.0 more.
constexpr float kMass = 0.067f;
/// With it the body falls at 0.78 × 9.81 ≈ 7.65 units per second squared, so the tap's 4 units
/// per second carry it 1 unit up (about 1 s in the air) and a full hold 3 (about 1.8 s).
/// A floatier runner would spend too long in the air for the switch timing to feel tight.
constexpr float kGravityScale = 0.78f;
/// No linear damping: the movement's own friction is the only horizontal drag, and vertical
/// drag would shorten the jumps unevenly.
constexpr float kLinearDrag = 0.0f;

// --- Collider -------------------------------------------------------------------------------

/// A vertical capsule, full width and height in world units. The rounded bottom rides over the
/// seams between same-tag ground pieces instead of catching on a box corner (a flat bottom would
/// be stopped dead by the next box's side); Box2D still lifts it by a few hundredths at some seams
/// of separate boxes, without costing speed worth noticing. The height leaves a clear 0.2 through
/// a gap 1 unit high.
constexpr platform::Vector2 kColliderSize{0.5f, 0.8f};
/// The body's origin is its feet: the capsule's lowest point sits this far below the origin, the
/// ground cast's radius, so that the short downward cast (radius 0.075, length 0.01) starts just
/// clear of the floor the runner rests on and reaches it.
constexpr float kFeetClearance = 0.075f;
/// Offset of the capsule's centre from the origin.
constexpr platform::Vector2 kColliderOffset{0.0f, kColliderSize.y * 0.5f - kFeetClearance};
/// No friction: the movement sets the speed along the ground itself, and friction against the
/// floor would brake the run by a different amount on every material. Walls still stop it.
constexpr float kFriction = 0.0f;
/// Landings do not bounce.
constexpr float kBounciness = 0.0f;

}  // namespace RunnerTuning

}  // namespace game
