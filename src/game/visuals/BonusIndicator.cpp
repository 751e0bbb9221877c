/*
 * Adds up frame time and, once the life is reached, resets the count before giving the note back.
 */
#include "game/visuals/BonusIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void BonusIndicator::Update() {
    _elapsed += platform::Time::DeltaTime();
    if (_elapsed < _lifeDuration) return;
    _elapsed = 0.0f;
    if (_return)
        _return();
    else
        GetGameObject().SetActive(false);
}

}  // namespace game
