#pragma once

#include <vector>

#include "game/gameplay/Coin.h"
#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Counts and hides the coins of the level. One per main game scene; every coin registers
/// itself before its first frame.
///
/// Hiding applies both when `HideCoins` changes and when a coin registers, so the outcome does
/// not depend on whether the gameplay manager or the coins start first. Collected and destroyed
/// coins stay registered: the registered count never drops during an attempt.
class CoinManager : public Singleton<CoinManager> {
public:
    /// Raised after each pickup, once the count has increased.
    platform::Event<> CoinWasPickedUpEvent;

    /// Adds the coin (deactivating its object at once while coins are hidden) and counts its pickup.
    void RegisterCoin(Coin& coin);

    int NumberOfCoins() const { return static_cast<int>(_coins.size()); }
    int NumberOfPickedCoins() const { return _numberOfPickedCoins; }
    /// True for a level without coins. Hidden coins count, so a hidden set is never all picked.
    bool AllCoinsPicked() const { return _numberOfPickedCoins == NumberOfCoins(); }

    bool HideCoins() const { return _hideCoins; }
    /// A new value deactivates (true) or activates (false) every registered coin that still exists.
    void SetHideCoins(bool hide);

    /// Testing aid: counts every registered coin as picked.
    void MarkAllCoinsPickedHack() { _numberOfPickedCoins = NumberOfCoins(); }

private:
    void CoinWasPickedUp();

    /// Every coin registered in this scene, hidden ones included; entries read as none once the
    /// coin is destroyed.
    std::vector<platform::Ref<Coin>> _coins;
    std::vector<platform::EventSubscription> _subscriptions;
    int _numberOfPickedCoins = 0;
    bool _hideCoins = false;
};

}  // namespace game
