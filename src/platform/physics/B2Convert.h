#pragma once

#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace platform {

// Conversions between the platform's vectors and Box2D's (private to the physics module).
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace platform
