/*
 * Prepares both display colours once on waking, then writes the colour and pattern of the runner's
 * current side to the shared material whenever that side changes.
 */
#include "game/gameplay/CharacterColors.h"

#include "game/gameplay/PlayerColor.h"
#include "game/util/ExtensionMethods.h"
#include "platform/render/Material.h"

namespace game {

namespace {
constexpr int kPatternId = platform::Material::PropertyToID("_Pattern");
constexpr int kPatternColorId = platform::Material::PropertyToID("_PatternColor");
constexpr int kPatternScaleId = platform::Material::PropertyToID("_PatternScale");
}  // namespace

void CharacterColors::Awake() {
    // Computed before `ShowColor` reads them; references or a brightness set after this point do
    // not reach the material.
    _redColor = ColorWithValue(_redReference, _colorValue);
    _blueColor = ColorWithValue(_blueReference, _colorValue);
    PlayerColor* color = _playerColor.Get();
    if (!color) return;
    // The event reports only changes, so the starting colour has to be shown here.
    ShowColor(color->CurrentColor());
    _colorSubscription = color->PlayerColorDidChangeEvent.Subscribe(
        [this](QuillibarColor newColor, bool) { ShowColor(newColor); });
}

void CharacterColors::ShowColor(QuillibarColor color) {
    platform::Material* m = _quillibarMaterial.get();
    // Without a material, colour changes are ignored.
    if (!m) return;
    const bool blue = color == QuillibarColor::Blue;
    m->SetColor(blue ? _blueColor : _redColor);
    m->SetFloat(kPatternId, blue ? 2.0f : 1.0f);
    m->SetColor(kPatternColorId,
                blue ? platform::Color{0.78f, 0.9f, 1.0f, 0.45f} : platform::Color{1.0f, 0.78f, 0.66f, 0.4f});
    m->SetFloat(kPatternScaleId, 9.0f);
}

}  // namespace game
