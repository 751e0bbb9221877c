/*
 * Filters trigger contacts by the layer of the object entered and passes each match to the colour
 * component assigned earlier or found at waking, one toggle per trigger entry.
 */
#include "game/gameplay/PlayerAutoSwitch.h"

#include "game/gameplay/PlayerColor.h"
#include "game/util/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

void PlayerAutoSwitch::Awake() {
    if (!_playerColor) _playerColor = GetGameObject().GetComponent<PlayerColor>();
}

void PlayerAutoSwitch::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!ContainsLayer(_autoSwitchGateLayerMask, other.GetGameObject().Layer())) return;
    if (PlayerColor* color = _playerColor.Get()) color->SwitchColor();
}

}  // namespace game
