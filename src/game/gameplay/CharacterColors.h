#pragma once

#include <memory>

#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace game {

/// Puts the runner's colour on the character's material: the red and blue reference colours with
/// their brightness (HSV value) set to `_colorValue`, at creation and on every colour change. The
/// character also wears the pattern of its colour's ground (stripes for red, dots for blue), so
/// the colour reads without colour vision too.
class CharacterColors : public platform::Component {
public:
    static constexpr float kDefaultColorValue = 0.7f;

    void SetPlayerColor(PlayerColor* playerColor) { _playerColor = playerColor; }
    void SetReferenceColors(platform::Color red, platform::Color blue) {
        _redReference = red;
        _blueReference = blue;
    }
    /// The character's material (shared with its parts), changed in place.
    void SetQuillibarMaterial(std::shared_ptr<platform::Material> material) {
        _quillibarMaterial = std::move(material);
    }
    void SetColorValue(float value) { _colorValue = value; }

    platform::Color RedColor() const { return _redColor; }
    platform::Color BlueColor() const { return _blueColor; }
    /// Puts the colour of `color` on the material now.
    void ShowColor(QuillibarColor color);

    void Awake() override;
    void OnDestroy() override { _colorSubscription.Reset(); }

private:
    platform::Ref<PlayerColor> _playerColor;
    std::shared_ptr<platform::Material> _quillibarMaterial;
    platform::Color _redReference{0.93f, 0.32f, 0.22f, 1.0f};
    platform::Color _blueReference{0.17f, 0.40f, 0.90f, 1.0f};
    float _colorValue = kDefaultColorValue;
    platform::Color _redColor, _blueColor;
    platform::EventSubscription _colorSubscription;
};

}  // namespace game
