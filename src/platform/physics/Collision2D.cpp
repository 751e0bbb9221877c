/*
 * Fetches the other collider's object through `collider`, which must not be null.
 */
#include "platform/physics/Collision2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace platform {

GameObject& Collision2D::GetGameObject() const { return collider->GetGameObject(); }

}  // namespace platform
