#pragma once

#include "platform/core/Math.h"

namespace game {

/// Random points for what is only seen, drawn from the cosmetic stream (never the gameplay one),
/// so that effects never change a run.
namespace CosmeticRandomPoints {
/// A uniformly distributed unit vector.
platform::Vector3 OnUnitSphere();
/// A uniformly distributed point of the unit disc.
platform::Vector2 InsideUnitCircle();
}  // namespace CosmeticRandomPoints

}  // namespace game
