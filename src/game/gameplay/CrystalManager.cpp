/*
 * Tallies crystal pickups through one subscription per registered crystal and switches the
 * crystals' objects on or off together.
 */
#include "game/gameplay/CrystalManager.h"

#include "platform/core/GameObject.h"

namespace game {

void CrystalManager::RegisterCrystal(Crystal& crystal) {
    _crystals.emplace_back(crystal);
    _subscriptions.push_back(crystal.CrystalWasPickedUpEvent.Subscribe([this] { CrystalWasPickedUp(); }));
    if (_hideCrystals) crystal.GetGameObject().SetActive(false);
}

void CrystalManager::SetHideCrystals(bool hide) {
    if (hide == _hideCrystals) return;
    for (const platform::Ref<Crystal>& crystal : _crystals)
        if (Crystal* alive = crystal.Get()) alive->GetGameObject().SetActive(!hide);
    _hideCrystals = hide;
}

void CrystalManager::CrystalWasPickedUp() {
    // Counted before the event, so a listener to the last pickup already finds all picked: with 3
    // registered, 3 == 3.
    ++_numberOfPickedCrystals;
    CrystalWasPickedUpEvent.Invoke();
}

}  // namespace game
