#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class PlayerColor;

/// On the runner: passing through a switch gate (a trigger on one of `_autoSwitchGateLayerMask`'s
/// layers) toggles the colour, as a switch by the player would (`initialChange` false). It does
/// not look at the runner's state and does not count as use of the colour switch.
class PlayerAutoSwitch : public platform::Component {
public:
    /// Scene configuration: a bit per layer.
    void SetAutoSwitchGateLayerMask(int layerMask) { _autoSwitchGateLayerMask = layerMask; }
    int AutoSwitchGateLayerMask() const { return _autoSwitchGateLayerMask; }
    /// The runner's colour; when not set, the one on this object is taken at creation.
    void SetPlayerColor(PlayerColor* playerColor) { _playerColor = playerColor; }

    void Awake() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    int _autoSwitchGateLayerMask = 0;
    platform::Ref<PlayerColor> _playerColor;
};

}  // namespace game
