#pragma once

#include "game/util/Singleton.h"

namespace game {

/// Feeds the shaders fresh noise: every frame the global vector "_Random01" gets four
/// independent numbers, uniform in [0, 1], from the cosmetic random stream (so drawing never
/// changes a gameplay draw). The shared pickup burst lives on the same object (`PickupBurst`).
class GlobalEffects : public Singleton<GlobalEffects> {
public:
    void Start() override;
    void Update() override;

private:
    int _random01ID = 0;
};

}  // namespace game
