#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace platform {

class RenderTexture;

/// A view of the world from the object's transform, looking along its forward axis (+z) with its
/// up axis up. Perspective or orthographic; drawn by the render module in `Depth()` order (lower
/// first; equal depths in the order the cameras were made).
///
/// Points: world units; screen points in pixels with the origin at the bottom left; viewport
/// points from (0, 0) at the bottom left to (1, 1) at the top right of the camera's rectangle.
/// The z of a screen or viewport point is the distance in front of the camera along its forward
/// axis, in world units.
class Camera : public Component {
public:
    enum class ClearFlagsEnum { Skybox, SolidColor, Depth, Nothing };

    static constexpr const char* kMainCameraTag = "MainCamera";

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Vertical field of view in degrees (perspective), clamped to [1e-5, 179].
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Half the view's height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    ClearFlagsEnum ClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlagsEnum flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    /// Layers this camera draws (bit n for layer n).
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    /// The part of the screen it draws to, in viewport units of the screen.
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(Rect rect) { _rect = rect; }

    /// Width ÷ height: from the screen and the camera's rectangle at every query, unless fixed.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }
    /// The camera's rectangle in pixels of what it draws into (its target texture, else the screen).
    Rect PixelRect() const;

    /// Draws into this texture instead of the screen (null: the screen).
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }
    /// Front faces are drawn as back faces (a mirrored view, such as a reflection).
    bool InvertCulling() const { return _invertCulling; }
    void SetInvertCulling(bool invert) { _invertCulling = invert; }

    /// Draws this camera now, into its target texture (or the screen), with the renderers it sees;
    /// the way to draw a disabled camera on demand. Allowed from a renderer's
    /// `WillRenderObjectEvent` and outside the render step; inside another on-demand render it
    /// does nothing (a reflection never renders inside another).
    void Render();

    /// World to a right-handed view space looking down -z (x right, y up): from the transform,
    /// unless set directly.
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& worldToCamera) { _customWorldToCamera = worldToCamera; }
    void ResetWorldToCameraMatrix() { _customWorldToCamera.reset(); }
    /// The projection with its near plane replaced by `clipPlane` (a plane in view space:
    /// normal xyz, distance w), for drawing only what lies beyond a mirror.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;
    Matrix4x4 CameraToWorldMatrix() const;
    /// View space to clip space: from the settings, unless set directly.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection) { _customProjection = projection; }
    void ResetProjectionMatrix() { _customProjection.reset(); }
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    ClearFlagsEnum _clearFlags = ClearFlagsEnum::Skybox;
    Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int _cullingMask = ~0;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<float> _aspect;
    std::optional<Matrix4x4> _customProjection;
    std::optional<Matrix4x4> _customWorldToCamera;
    std::shared_ptr<RenderTexture> _targetTexture;
    bool _invertCulling = false;
};

}  // namespace platform
