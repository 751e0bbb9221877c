#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// Bobs its object up and down: y = start y + 0.4 × sin(2 × seconds since the level loaded).
class Jumping : public platform::Component {
public:
    void Start() override;
    void Update() override;

private:
    platform::Vector3 _startPos;
};

/// Moves its object by `direction` (units per second) every frame.
class MoveInDirection : public platform::Component {
public:
    void SetDirection(platform::Vector3 direction) { _direction = direction; }
    void Update() override;

private:
    platform::Vector3 _direction;
};

}  // namespace game
