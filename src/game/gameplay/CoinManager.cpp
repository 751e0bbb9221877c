/*
 * Keeps references to the registered coins and listens to each one, so that a coin's own event
 * raises the count and then the manager's event.
 */
#include "game/gameplay/CoinManager.h"

#include "platform/core/GameObject.h"

namespace game {

void CoinManager::RegisterCoin(Coin& coin) {
    _coins.emplace_back(coin);
    _subscriptions.push_back(coin.CoinWasPickedUpEvent.Subscribe([this] { CoinWasPickedUp(); }));
    if (_hideCoins) coin.GetGameObject().SetActive(false);
}

void CoinManager::SetHideCoins(bool hide) {
    // Without this return, a repeated false would reactivate coins switched off elsewhere.
    if (hide == _hideCoins) return;
    for (const platform::Ref<Coin>& coin : _coins)
        if (Coin* alive = coin.Get()) alive->GetGameObject().SetActive(!hide);
    _hideCoins = hide;
}

void CoinManager::CoinWasPickedUp() {
    ++_numberOfPickedCoins;
    CoinWasPickedUpEvent.Invoke();
}

}  // namespace game
