#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"

namespace game {

/// A planar reflection on a water surface. Whenever a camera is about to draw the surface, a
/// reflection camera of its own (made once per camera, disabled, drawing on demand) mirrors that
/// camera in the surface's plane (normal: the surface's −forward axis, through its position) and
/// draws what lies beyond the plane (an oblique near plane `_clipPlaneOffset` above it) into a
/// texture of a third of the screen, which the surface's material shows as "_MainTex". The
/// reflection leaves out the water layer, and a reflection never renders inside another. Disabling
/// the component destroys the texture and the reflection cameras.
class ReflectionPlane : public platform::Component {
public:
    /// The water layer: the surface sits on it, reflections never draw it.
    static constexpr int kWaterLayer = 4;

    void SetRenderer(platform::MeshRenderer* surface);
    void SetClipPlaneOffset(float offset) { _clipPlaneOffset = offset; }
    void SetReflectLayers(int mask) { _reflectLayers = mask; }
    /// The reflection texture's width and height are the screen's divided by this (3 unless
    /// set; the cheapest quality draws it smaller). Takes effect when the texture is made.
    void SetTextureDivisor(int divisor) { _textureDivisor = std::max(divisor, 1); }

    const platform::RenderTexture* ReflectionTexture() const { return _reflectionTexture.get(); }
    std::size_t ReflectionCameraCount() const { return _reflectionCameras.size(); }
    /// Renders seen by this plane so far (for tests).
    int Renders() const { return _renders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWillRenderObject(platform::Camera& camera);
    platform::Camera& ReflectionCameraFor(platform::Camera& camera);

    struct Pair {
        platform::Ref<platform::Camera> camera;
        platform::Ref<platform::Camera> reflection;
    };
    platform::Ref<platform::MeshRenderer> _renderer;
    float _clipPlaneOffset = 0.07f;
    int _reflectLayers = ~0;
    int _textureDivisor = 3;
    std::vector<Pair> _reflectionCameras;
    std::shared_ptr<platform::RenderTexture> _reflectionTexture;
    platform::EventSubscription _willRender;
    int _renders = 0;
};

}  // namespace game
