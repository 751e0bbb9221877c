#pragma once

#include <vector>

#include "game/gameplay/Crystal.h"
#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Counts and hides the crystals of the level. One per main game scene; every crystal registers
/// itself before its first frame.
///
/// Hiding applies both when `HideCrystals` changes and when a crystal registers, so the outcome does
/// not depend on whether the gameplay manager or the crystals start first. Collected and destroyed
/// crystals stay registered: the registered count never drops during an attempt.
class CrystalManager : public Singleton<CrystalManager> {
public:
    /// Raised after each pickup, once the count has increased.
    platform::Event<> CrystalWasPickedUpEvent;

    /// Adds the crystal (deactivating its object at once while crystals are hidden) and counts its pickup.
    void RegisterCrystal(Crystal& crystal);

    int NumberOfCrystals() const { return static_cast<int>(_crystals.size()); }
    int NumberOfPickedCrystals() const { return _numberOfPickedCrystals; }
    /// True for a level without crystals. Hidden crystals count, so a hidden set is never all picked.
    bool AllCrystalsPicked() const { return _numberOfPickedCrystals == NumberOfCrystals(); }

    bool HideCrystals() const { return _hideCrystals; }
    /// A new value deactivates (true) or activates (false) every registered crystal that still exists.
    void SetHideCrystals(bool hide);

    /// Testing aid: counts every registered crystal as picked.
    void MarkAllCrystalsPickedHack() { _numberOfPickedCrystals = NumberOfCrystals(); }

private:
    void CrystalWasPickedUp();

    /// Every crystal registered in this scene, hidden ones included; entries read as none once the
    /// crystal is destroyed.
    std::vector<platform::Ref<Crystal>> _crystals;
    std::vector<platform::EventSubscription> _subscriptions;
    int _numberOfPickedCrystals = 0;
    bool _hideCrystals = false;
};

}  // namespace game
