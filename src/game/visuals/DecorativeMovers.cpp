/*
 * Moves scenery each frame, either on a sine around its start height or at a constant velocity.
 */
#include "game/visuals/DecorativeMovers.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void Jumping::Start() { _startPos = GetTransform().Position(); }

void Jumping::Update() {
    platform::Vector3 p = GetTransform().Position();
    // Computed from the start height, not accumulated, so the bobbing cannot drift.
    p.y = _startPos.y + 0.4f * std::sin(2.0f * platform::Time::TimeSinceLevelLoad());
    GetTransform().SetPosition(p);
}

void MoveInDirection::Update() {
    GetTransform().SetPosition(GetTransform().Position() + _direction * platform::Time::DeltaTime());
}

}  // namespace game
