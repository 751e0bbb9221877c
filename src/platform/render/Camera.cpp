/*
 * Computes a camera's matrices and point conversions from its transform and settings, and keeps
 * the registry's list of enabled cameras. No result is cached: a query reads the current screen or
 * target size, transform and settings again. World points pass through the view matrix and the
 * projection to viewport points, then to pixels. The way back inverts the same two matrices, so a
 * matrix set directly applies in both directions.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTexture.h"

namespace platform {

// The list is in enabling order, so disabling and re-enabling a tagged camera moves it behind the
// others.
Camera* Camera::Main() {
    Application* app = Application::CurrentOrNull();
    if (!app) return nullptr;
    for (Camera* camera : RenderRegistry::Of(*app).cameras)
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it disturbs
// the loop.
const std::vector<Camera*>& Camera::AllCameras() { return RenderRegistry::Current().cameras; }

void Camera::OnEnable() {
    auto& list = RenderRegistry::Current().cameras;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(RenderRegistry::Current().cameras, this); }

// The limits keep the tangent of the half angle above zero and finite, which a perspective
// projection needs.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1e-5f, 179.0f); }

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    if (_targetTexture) {
        w = static_cast<float>(_targetTexture->Width());
        h = static_cast<float>(_targetTexture->Height());
    }
    // On a 1920 by 1080 target, a rectangle of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}, hence
    // an aspect of about 0.89.
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

float Camera::Aspect() const {
    if (_aspect) return *_aspect;
    Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (_customWorldToCamera) return *_customWorldToCamera;
    // The object looks along +z; view space looks along -z, so z is mirrored.
    const Transform& t = GetTransform();
    // The scale is fixed at one so that scaling the object doesn't scale the view.
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.Inverse();
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    // Lengyel's oblique near plane: the projection's third row becomes the clip plane, scaled so
    // that the far plane still bounds the view.
    Matrix4x4 p = ProjectionMatrix();
    auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // The view-space position of the far-plane corner on the side the plane's normal leans to.
    const Vector4 corner = p.Inverse() * Vector4(sign(clipPlane.x), sign(clipPlane.y), 1.0f, 1.0f);
    const float dot =
        clipPlane.x * corner.x + clipPlane.y * corner.y + clipPlane.z * corner.z + clipPlane.w * corner.w;
    if (std::fabs(dot) < 1e-12f) return p;
    // Scaled this way, the plane gives 2 at that corner; less the corner's w of 1, its depth is 1,
    // still on the far plane.
    const float scale = 2.0f / dot;
    // The third and fourth rows now add up to the scaled plane, so the near limit (z = -w) lies
    // exactly on it.
    p(2, 0) = clipPlane.x * scale - p(3, 0);
    p(2, 1) = clipPlane.y * scale - p(3, 1);
    p(2, 2) = clipPlane.z * scale - p(3, 2);
    p(2, 3) = clipPlane.w * scale - p(3, 3);
    return p;
}

void Camera::Render() {
    if (RenderModule* module = RenderModule::Current()) module->RenderOnDemand(*this);
}

Matrix4x4 Camera::CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_customProjection) return *_customProjection;
    const float aspect = Aspect();
    if (_orthographic) {
        const float h = _orthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect, _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // A point on the camera plane has no projection; it maps to the centre.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // The z comes from view space, before the projection, so it stays a distance in world units.
    // It is negative behind the camera, where a perspective divide also mirrors x and y.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Unproject the viewport point at the near and far planes, then pick the point on that line
    // at the wanted distance in front of the camera. Works for any projection matrix.
    const Matrix4x4 inverseProjection = ProjectionMatrix().Inverse();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const Vector3 a = inverseProjection.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 b = inverseProjection.MultiplyPoint({nx, ny, 1.0f});
    const float da = -a.z, db = -b.z;
    // With planes at 0.3 and 1000 and a wanted distance of 10, s is 9.7 / 999.7, about 0.0097.
    // Equal depths fall back to the near point.
    const float s = db != da ? (viewport.z - da) / (db - da) : 0.0f;
    const Vector3 view = a + (b - a) * s;
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect pixels = PixelRect();
    float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace platform
