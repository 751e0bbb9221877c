/*
 * Draws a mirrored view of the scene into a texture for a flat surface, once for each camera about
 * to draw that surface. The surface's will-render event starts the work: `OnWillRenderObject`
 * makes the texture on first use, finds or makes the paired camera, copies the viewer's settings
 * to it, gives it a mirrored view and a clipped projection, and renders it on the spot.
 * `SetRenderer` and `OnEnable` make the subscription; `OnDisable` ends it and drops what was made,
 * so the next draw after enabling starts afresh. A flag shared across the application stops
 * reflections from nesting.
 */
#include "game/visuals/ReflectionPlane.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Matrix4x4.h"

namespace game {

namespace {

using platform::Matrix4x4;
using platform::Vector3;
using platform::Vector4;

// The matrix mirroring points in the plane (normal xyz, distance w).
Matrix4x4 ReflectionMatrix(Vector4 plane) {
    // This is the Householder form, p' = p - 2(n·p + w)n, and it mirrors correctly only for a unit
    // normal. With normal (0, 1, 0) and w = -2.07, row 1 gives y' = -y + 4.14, so a point at
    // height 5 lands at -0.86, as far below 2.07 as it was above.
    Matrix4x4 r;
    r(0, 0) = 1.0f - 2.0f * plane.x * plane.x;
    r(0, 1) = -2.0f * plane.x * plane.y;
    r(0, 2) = -2.0f * plane.x * plane.z;
    r(0, 3) = -2.0f * plane.w * plane.x;
    r(1, 0) = -2.0f * plane.y * plane.x;
    r(1, 1) = 1.0f - 2.0f * plane.y * plane.y;
    r(1, 2) = -2.0f * plane.y * plane.z;
    r(1, 3) = -2.0f * plane.w * plane.y;
    r(2, 0) = -2.0f * plane.z * plane.x;
    r(2, 1) = -2.0f * plane.z * plane.y;
    r(2, 2) = 1.0f - 2.0f * plane.z * plane.z;
    r(2, 3) = -2.0f * plane.w * plane.z;
    r(3, 0) = 0.0f;
    r(3, 1) = 0.0f;
    r(3, 2) = 0.0f;
    r(3, 3) = 1.0f;
    return r;
}

// Whether any plane's reflection is being drawn (one never draws inside another), per application.
struct ReflectionState {
    bool reflecting = false;
};
// Kept in the application's statics, so separate planes see the same flag and two applications in
// one process don't share it.
bool& Reflecting() { return platform::Application::Current().Statics<ReflectionState>().reflecting; }

}  // namespace

void ReflectionPlane::SetRenderer(platform::MeshRenderer* surface) {
    _renderer = surface;
    // The old subscription goes first, so a null surface leaves the plane unsubscribed. While the
    // component is inactive nothing is subscribed here; its later `OnEnable` does that.
    _willRender.Reset();
    if (IsActiveAndEnabled()) OnEnable();
}

void ReflectionPlane::OnEnable() {
    platform::MeshRenderer* surface = _renderer.Get();
    if (!surface) return;
    _willRender = surface->WillRenderObjectEvent.Subscribe(
        [this](platform::Camera& camera) { OnWillRenderObject(camera); });
}

void ReflectionPlane::OnDisable() {
    _willRender.Reset();
    // The handles may have outlived their cameras, which are children in the scene, hence the
    // check before destroying.
    for (Pair& pair : _reflectionCameras)
        if (platform::Camera* reflection = pair.reflection.Get())
            platform::Destroy(reflection->GetGameObject());
    _reflectionCameras.clear();
    _reflectionTexture.reset();
}

platform::Camera& ReflectionPlane::ReflectionCameraFor(platform::Camera& camera) {
    // A pair whose reflection camera is gone doesn't match, so a new camera and pair are made for
    // the same viewer.
    for (Pair& pair : _reflectionCameras)
        if (pair.camera.Get() == &camera)
            if (platform::Camera* reflection = pair.reflection.Get()) return *reflection;
    // A child of the surface, so it lives and dies in the surface's scene.
    platform::GameObject& object =
        platform::GameObject::Create("Reflection Camera id" + std::to_string(CreationIndex()) + " for " +
                                         std::to_string(camera.CreationIndex()),
                                     &GetGameObject());
    object.GetTransform().SetPosition(GetTransform().Position());
    object.GetTransform().SetRotation(GetTransform().Rotation());
    platform::Camera& reflection = object.AddComponent<platform::Camera>();
    // Disabled, it draws just when `Render` is called on it.
    reflection.SetEnabled(false);
    reflection.SetTargetTexture(_reflectionTexture);
    // Clears bit 4 of the mask. The mask and the texture are handed over once, here, so a later
    // `SetReflectLayers` reaches only cameras made after it.
    reflection.SetCullingMask(_reflectLayers & ~(1 << kWaterLayer));
    _reflectionCameras.push_back({&camera, &reflection});
    return reflection;
}

void ReflectionPlane::OnWillRenderObject(platform::Camera& camera) {
    platform::MeshRenderer* surface = _renderer.Get();
    if (!IsActiveAndEnabled() || !surface || !surface->IsActiveAndEnabled() || !surface->GetSharedMaterial())
        return;
    if (Reflecting()) return;
    // Drawn by a reflection camera of another plane, or by one of ours: no reflection inside it.
    for (const Pair& pair : _reflectionCameras)
        if (pair.reflection.Get() == &camera) return;

    // Must come before `ReflectionCameraFor`, which gives the texture to a new camera. The size
    // holds until `OnDisable`: 1920x1080 with divisor 3 gives 640x360, and the floor of 1 keeps a
    // tiny screen from giving a zero size.
    if (!_reflectionTexture) {
        const int w = std::max(platform::Screen::Width() / _textureDivisor, 1),
                  h = std::max(platform::Screen::Height() / _textureDivisor, 1);
        _reflectionTexture =
            platform::RenderTexture::Create(w, h, 8, "__WaterReflection" + std::to_string(CreationIndex()));
        _reflectionTexture->SetIsPowerOfTwo(true);
        surface->GetSharedMaterial()->SetMainTexture(_reflectionTexture->Name());
    }
    platform::Camera& reflection = ReflectionCameraFor(camera);

    reflection.SetDepth(-100.0f);
    reflection.SetClearFlags(camera.ClearFlags());
    reflection.SetBackgroundColor(camera.BackgroundColor());
    reflection.SetNearClipPlane(camera.NearClipPlane());
    reflection.SetFarClipPlane(camera.FarClipPlane());
    reflection.SetOrthographic(camera.Orthographic());
    reflection.SetFieldOfView(camera.FieldOfView());
    reflection.SetAspect(camera.Aspect());
    reflection.SetOrthographicSize(camera.OrthographicSize());

    const Vector3 pos = GetTransform().Position();
    const Vector3 normal = (GetTransform().Forward() * -1.0f).Normalized();
    // Plane equation n·p + d = 0, with the plane raised by the offset along the normal: a surface
    // at height 2 facing up, with offset 0.07, gives d = -2.07.
    const float d = -Vector3::Dot(normal, pos) - _clipPlaneOffset;
    const Matrix4x4 mirror = ReflectionMatrix({normal.x, normal.y, normal.z, d});
    const Matrix4x4 worldToCamera = camera.WorldToCameraMatrix() * mirror;
    reflection.SetWorldToCameraMatrix(worldToCamera);

    // The near plane becomes the water plane, so nothing under the water shows in the reflection.
    const Vector3 offsetPos = pos + normal * _clipPlaneOffset;
    const Vector3 cameraPos = worldToCamera.MultiplyPoint3x4(offsetPos);
    const Vector3 cameraNormal = worldToCamera.MultiplyVector(normal).Normalized();
    // Goes back to the projection of the lens settings copied above, so the oblique matrix isn't
    // built on the one left by the previous render.
    reflection.ResetProjectionMatrix();
    reflection.SetProjectionMatrix(reflection.CalculateObliqueMatrix(
        {cameraNormal.x, cameraNormal.y, cameraNormal.z, -Vector3::Dot(cameraPos, cameraNormal)}));

    // Mirroring turns triangle winding round, so without this the front faces would be culled and
    // the back faces drawn.
    reflection.SetInvertCulling(true);
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 mirroredEye = mirror.MultiplyPoint3x4(eye);
    const Vector3 euler = camera.GetTransform().EulerAngles();
    reflection.GetTransform().SetPosition(mirroredEye);
    reflection.GetTransform().SetEulerAngles({-euler.x, euler.y, euler.z});
    // Raised around the render because drawing the scene can fire this same event for other
    // reflective surfaces; it must be lowered again, or no plane would reflect any more.
    Reflecting() = true;
    reflection.Render();
    Reflecting() = false;
    ++_renders;
    reflection.GetTransform().SetPosition(eye);
}

}  // namespace game
