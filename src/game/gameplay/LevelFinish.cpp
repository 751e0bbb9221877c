/*
 * Filters trigger entries by layer mask and raises an event for each match, keeping no record of
 * earlier entries.
 */
#include "game/gameplay/LevelFinish.h"

#include "game/util/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

void LevelFinish::OnTriggerEnter2D(platform::Collider2D& other) {
    if (ContainsLayer(_playerLayerMask, other.GetGameObject().Layer())) PlayerDidEnterFinishEvent.Invoke();
}

}  // namespace game
