/*
 * Blurs the camera's picture by depth, dithers it, and points a camera at a render texture.
 * MainEffect uploads its focus values as shader globals, sends the picture down one of four routes
 * into the destination, then copies the unblurred source into a texture that other shaders can
 * sample. Both blur routes work through temporary render textures and give them back once the next
 * blit has read them. The graphics quality read at construction picks the blur route and switches
 * the dithering effect, until SetGraphicsQuality is called again.
 */
#include "game/visuals/MainEffect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"

namespace game {

namespace {
using platform::RenderTexture;
constexpr int kFocusOffsetId = platform::Shader::PropertyToID("_FocusOffset");
constexpr int kFocusDepthId = platform::Shader::PropertyToID("_FocusDepth");
constexpr int kFocusFalloffId = platform::Shader::PropertyToID("_FocusFalloff");
constexpr int kTexelSizeId = platform::Material::PropertyToID("_TexelSize");
constexpr int kOffsetId = platform::Material::PropertyToID("_Offset");
constexpr int kNoiseParamsId = platform::Material::PropertyToID("_NoiseParams");
}  // namespace

MainEffect::MainEffect() { SetGraphicsQuality(LocalSettings::GraphicsQuality()); }

void MainEffect::SetGraphicsQuality(LocalSettings::GraphicsQualityEnum quality) {
    // Good gives Kawase; any other quality value falls back to Simple.
    _method =
        quality == LocalSettings::GraphicsQualityEnum::Good ? BlurMethodEnum::Kawase : BlurMethodEnum::Simple;
}

// Scales the height to a 256-wide picture by rounding at 1024 wide and then dividing by 4 with
// truncation: 1920 × 1080 gives 576, then 144. A width of zero or less, or a very flat screen,
// gives 1, so callers can divide by the result.
int MainEffect::KawaseHeight(int width, int height) {
    if (width <= 0) return 1;
    const double exact = static_cast<double>(height) * 1024.0 / width;
    const long rounded = std::lrint(exact);  // halves to even
    return std::max(static_cast<int>(rounded / 4), 1);
}

void MainEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    platform::Shader::SetGlobalFloat(kFocusOffsetId, _settings.focusOffset);
    platform::Shader::SetGlobalFloat(kFocusDepthId, _blurAll ? 0.0f : _settings.focusDepth);
    platform::Shader::SetGlobalFloat(kFocusFalloffId, _settings.focusFalloff);
    // The debug view wins over disableDFO, and both win over the blur method.
    if (_settings.showDepth)
        platform::Graphics::Blit(&source, destination, &_simpleMaterial, 0);
    else if (_settings.disableDFO)
        platform::Graphics::Blit(&source, destination, &_simpleMaterial, 5);
    else if (_method == BlurMethodEnum::Kawase)
        Kawase(source, destination);
    else
        Simple(source, destination);

    // The texture is made on the first frame and again when the source changes size; otherwise the
    // same one is refilled, so the global binding stays valid.
    if (!_screenTexture || _screenTexture->Width() != source.Width() ||
        _screenTexture->Height() != source.Height()) {
        _screenTexture = RenderTexture::Create(source.Width(), source.Height(), 0,
                                               "_ScreenTex " + std::to_string(CreationIndex()));
        platform::Shader::SetGlobalTexture("_ScreenTex", _screenTexture->Name());
    }
    // Copies the source, not the destination, so what is published has no blur.
    platform::Graphics::Blit(&source, _screenTexture.get());
}

void MainEffect::Simple(RenderTexture& source, RenderTexture* destination) {
    const int w = platform::Screen::Width(), h = platform::Screen::Height();
    // Blits into a new temporary of at least 1 × 1 and returns it; the caller must release it. The
    // texel step follows the target's size: with a blurDistance of 1, a 480-wide target gets
    // 1/480.
    auto down = [&](RenderTexture* from, int width, int height, int pass) {
        RenderTexture* to = RenderTexture::GetTemporary(std::max(width, 1), std::max(height, 1));
        _simpleMaterial.SetVector(kTexelSizeId, {_settings.blurDistance / to->Width(),
                                                 _settings.blurDistance / to->Height(), 0.0f, 0.0f});
        platform::Graphics::Blit(from, to, &_simpleMaterial, pass);
        return to;
    };
    RenderTexture* quarter = down(&source, w / 4, h / 4, 2);
    RenderTexture* eighth = down(quarter, w / 8, h / 8, 3);
    // Released only after the eighth-size blit has read it.
    RenderTexture::ReleaseTemporary(quarter);
    RenderTexture* blurred = down(eighth, w / 8, h / 8, 4);
    RenderTexture::ReleaseTemporary(eighth);
    platform::Graphics::Blit(blurred, destination, &_simpleMaterial, 1);
    RenderTexture::ReleaseTemporary(blurred);
}

void MainEffect::Kawase(RenderTexture& source, RenderTexture* destination) {
    const int height = KawaseHeight(platform::Screen::Width(), platform::Screen::Height());
    RenderTexture* previous = &source;
    for (int k : _kawaseKernel) {
        const float c = static_cast<float>(k) + 0.5f;
        // The kernel values 0, 1, 1, 2 become 0.5, 1.5, 1.5, 2.5 texels of the 256-wide target, so
        // the samples spread outwards over the passes.
        _kawaseMaterial.SetVector(kOffsetId, {c / 256.0f, c / height, -c / 256.0f, c / height});
        RenderTexture* next = RenderTexture::GetTemporary(256, height);
        platform::Graphics::Blit(previous, next, &_kawaseMaterial, 2);
        // The first input is the caller's source, which is not a temporary and must not be
        // released.
        if (previous != &source) RenderTexture::ReleaseTemporary(previous);
        previous = next;
    }
    if (_settings.useDithering) {
        // The first two values count noise tiles across the picture: 1920 pixels over a 64-wide
        // noise give 30.
        _kawaseMaterial.SetVector(kNoiseParamsId,
                                  {static_cast<float>(source.Width()) / _settings.noiseWidth,
                                   static_cast<float>(source.Height()) / _settings.noiseHeight,
                                   platform::CosmeticRandom::Value(), 0.0f});
        platform::Graphics::Blit(previous, destination, &_kawaseMaterial, 3);
    } else {
        platform::Graphics::Blit(previous, destination, &_kawaseMaterial, 1);
    }
    if (previous != &source) RenderTexture::ReleaseTemporary(previous);
}

DitheringPostProcess::DitheringPostProcess() { SetGraphicsQuality(LocalSettings::GraphicsQuality()); }

void DitheringPostProcess::SetGraphicsQuality(LocalSettings::GraphicsQualityEnum quality) {
    SetEnabled(quality != LocalSettings::GraphicsQualityEnum::Poor);
}

void DitheringPostProcess::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    // The noise is square, so its width scales both axes.
    _material.SetVector(kNoiseParamsId, {static_cast<float>(source.Width()) / _noiseWidth,
                                         static_cast<float>(source.Height()) / _noiseWidth,
                                         platform::CosmeticRandom::Value(), 0.0f});
    platform::Graphics::Blit(&source, destination, &_material);
}

void RenderTextureCamera::Awake() {
    _camera = GetGameObject().GetComponent<platform::Camera>();
    // The texture is passed on once, here, so SetTargetTexture has to come before Awake. Without a
    // camera on the object nothing happens.
    if (platform::Camera* camera = _camera.Get()) camera->SetTargetTexture(_myTargetTexture);
}

}  // namespace game
