/*
 * Shows the runner's current colour on its body material and stretches the object with vertical
 * speed. `Start` finds the colour source and the rigidbody among the parents, and colour changes
 * then arrive through the subscription. `LateUpdate` runs on its own, easing the scale each frame.
 */
#include "game/visuals/RunnerLook.h"

#include "game/gameplay/PlayerColor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {
constexpr int kPatternId = platform::Material::PropertyToID("_Pattern");
constexpr int kPatternColorId = platform::Material::PropertyToID("_PatternColor");
constexpr int kPatternScaleId = platform::Material::PropertyToID("_PatternScale");
constexpr int kEmissionId = platform::Material::PropertyToID("_EmissionColor");
}  // namespace

void RunnerLook::Start() {
    PlayerColor* color = GetGameObject().GetComponentInParent<PlayerColor>();
    _rigidbody = GetGameObject().GetComponentInParent<platform::Rigidbody2D>();
    // The rigidbody is looked up before this return, so the stretch works without a colour source.
    if (!color) return;
    // Shows the starting colour, for which no change event comes. The body renderer must be set by
    // now, or `ShowColor` returns without effect.
    ShowColor(color->CurrentColor());
    _colorSubscription =
        color->PlayerColorDidChangeEvent.Subscribe([this](QuillibarColor newColor, bool) { ShowColor(newColor); });
}

void RunnerLook::ShowColor(QuillibarColor color) {
    platform::MeshRenderer* body = _body.Get();
    if (!body) return;
    platform::Material& m = body->GetMaterial();
    const bool red = color == QuillibarColor::Red;
    m.SetColor(red ? platform::Color{0.95f, 0.33f, 0.22f, 1.0f} : platform::Color{0.18f, 0.42f, 0.95f, 1.0f});
    m.SetFloat(kPatternId, red ? 1.0f : 2.0f);
    m.SetColor(kPatternColorId, red ? platform::Color{1.0f, 0.72f, 0.6f, 0.55f} : platform::Color{0.75f, 0.88f, 1.0f, 0.6f});
    m.SetFloat(kPatternScaleId, 7.0f);
    m.SetColor(kEmissionId, red ? platform::Color{0.12f, 0.03f, 0.0f, 1.0f} : platform::Color{0.0f, 0.03f, 0.12f, 1.0f});
}

void RunnerLook::LateUpdate() {
    platform::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    // Stretch while moving up or down fast, back to round on the ground.
    const float wanted = platform::Mathf::Clamp(std::fabs(body->Velocity().y) * 0.025f, 0.0f, 0.15f);
    // Closes a share of the gap per frame, 0.2 at 60 fps; the clamp stops a long frame from
    // overshooting.
    _squash += (wanted - _squash) * platform::Mathf::Clamp01(platform::Time::DeltaTime() * 12.0f);
    // At the full 0.15, reached at speed 6, the scale is (0.925, 1.15, 0.925), which roughly keeps
    // the volume.
    GetTransform().SetLocalScale({1.0f - _squash * 0.5f, 1.0f + _squash, 1.0f - _squash * 0.5f});
}

}  // namespace game
