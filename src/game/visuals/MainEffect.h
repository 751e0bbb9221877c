#pragma once

#include <string>

#include "game/data/LocalSettings.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace game {

/// The main camera's depth of field: what lies within `_focusDepth` of `_focusOffset` units from
/// the camera stays sharp, and the picture blurs with the distance beyond (by `_focusFalloff` per
/// unit). With a `Good` graphics quality the blur is four Kawase passes at a width of 256 pixels
/// (then optionally dithered); with `Poor`, a quarter- and an eighth-size downsample and a blur.
/// Afterwards the camera's picture is published as the global texture "_ScreenTex".
class MainEffect : public platform::ImageEffect {
public:
    enum class BlurMethodEnum { Simple, Kawase };

    struct Settings {
        float focusOffset = 10.0f;
        float focusDepth = 1.0f;
        float focusFalloff = 0.3f;
        float blurDistance = 1.0f;
        bool showDepth = false;
        bool disableDFO = false;
        bool useDithering = false;
        /// A noise texture's name (`TextureLibrary`) and its width and height in pixels.
        std::string noiseTexture;
        int noiseWidth = 64, noiseHeight = 64;
    };

    MainEffect();

    void SetSettings(const Settings& settings) {
        _settings = settings;
        _kawaseMaterial.SetTexture("_NoiseTex", _settings.noiseTexture);
    }
    const Settings& GetSettings() const { return _settings; }
    /// Blurs everything (no focus range).
    bool BlurAll() const { return _blurAll; }
    void SetBlurAll(bool blurAll) { _blurAll = blurAll; }
    /// Chooses the blur method; `LocalSettings::GraphicsQuality()` at creation unless set.
    void SetGraphicsQuality(LocalSettings::GraphicsQualityEnum quality);
    BlurMethodEnum BlurMethod() const { return _method; }

    /// The Kawase method's working height for a screen of `width` × `height` pixels (width 256).
    static int KawaseHeight(int width, int height);

    /// Blurs by the depth, which the transparent draws (particles, the trail) leave out: they
    /// come after it, sharp.
    bool OpaqueOnly() const override { return true; }
    void OnRenderImage(platform::RenderTexture& source, platform::RenderTexture* destination) override;

private:
    void Simple(platform::RenderTexture& source, platform::RenderTexture* destination);
    void Kawase(platform::RenderTexture& source, platform::RenderTexture* destination);

    Settings _settings;
    platform::Material _simpleMaterial{"Hidden/SimpleDOF", "SimpleDOF"};
    platform::Material _kawaseMaterial{"Hidden/KawaseDOF", "KawaseDOF"};
    static constexpr int _kawaseKernel[4] = {0, 1, 1, 2};
    bool _blurAll = false;
    BlurMethodEnum _method = BlurMethodEnum::Simple;
    std::shared_ptr<platform::RenderTexture> _screenTexture;
};

/// A light dithering pass against banding in the soft gradients of the sky and the fog; off
/// (disabled at creation) with a `Poor` graphics quality.
class DitheringPostProcess : public platform::ImageEffect {
public:
    DitheringPostProcess();

    void SetNoiseTexture(std::string name, int width) {
        _material.SetTexture("_NoiseTex", std::move(name));
        _noiseWidth = width;
    }
    /// `LocalSettings::GraphicsQuality()` at creation unless set.
    void SetGraphicsQuality(LocalSettings::GraphicsQualityEnum quality);

    void OnRenderImage(platform::RenderTexture& source, platform::RenderTexture* destination) override;

private:
    platform::Material _material{"Hidden/Dithering", "Dithering"};
    int _noiseWidth = 64;
};

/// Makes its camera draw into `_myTargetTexture` (cleared as its clear flags say), as an image
/// effect of the camera would not: the target replaces the screen.
class RenderTextureCamera : public platform::Component {
public:
    void SetTargetTexture(std::shared_ptr<platform::RenderTexture> texture) {
        _myTargetTexture = std::move(texture);
    }
    platform::Camera* TheCamera() const { return _camera.Get(); }

    void Awake() override;

private:
    std::shared_ptr<platform::RenderTexture> _myTargetTexture;
    platform::Ref<platform::Camera> _camera;
};

}  // namespace game
