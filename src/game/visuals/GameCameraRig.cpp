/*
 * Assembles the camera rig as nested objects, so that follow, tween, yaw, tilt and shake each have
 * a transform of their own and add up through the hierarchy instead of overwriting one another.
 * The camera hangs at the end of the chain and receives the sum. The returned struct points at the
 * parts so that callers can drive them.
 */
#include "game/visuals/GameCameraRig.h"

#include "game/util/TweenPosition.h"
#include "game/visuals/GameCameraAngle.h"
#include "game/visuals/GameCameraFollow.h"
#include "game/visuals/GameCameraYAngle.h"
#include "game/visuals/HorizontalCameraFov.h"
#include "game/visuals/Screenshake.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace game {

GameCameraRigParts BuildGameCameraRig(platform::GameObject& parent, platform::Rigidbody2D* target,
                                      const GameCameraRigConfig& config) {
    // Held until the function returns, so it spans the setters that follow each AddComponent, down
    // to the last link between the parts.
    platform::AwakeBatch batch;
    GameCameraRigParts parts;

    platform::GameObject& followObject = platform::GameObject::Create("GameCameraFollow", &parent);
    parts.root = &followObject;
    auto& body = followObject.AddComponent<platform::Rigidbody2D>();
    body.SetBodyType(platform::Rigidbody2D::BodyTypeEnum::Dynamic);
    // The spring alone should decide the velocity; gravity would drag the rig below its aim.
    body.SetGravityScale(0.0f);
    // A turn of this body would turn the whole chain below it, camera included.
    body.SetFreezeRotation(true);
    // The body moves in physics steps, so without interpolation the view would stutter on frames
    // drawn between them.
    body.SetInterpolation(true);
    parts.follow = &followObject.AddComponent<GameCameraFollow>();
    // Only the offset comes from the config; the spring keeps its defaults.
    GameCameraFollow::Settings settings;
    settings.offset = config.offset;
    parts.follow->SetSettings(settings);
    parts.follow->SetTargetRigidBody2D(target);

    platform::GameObject& tweenObject = platform::GameObject::Create("GameCameraTween", &followObject);
    parts.tween = &tweenObject.AddComponent<TweenPosition>();
    parts.tween->SetSettings({.unscaledTime = true, .localPosition = true, .duration = config.tweenDuration});

    platform::GameObject& yawObject = platform::GameObject::Create("GameCameraYAngle", &tweenObject);
    parts.yAngle = &yawObject.AddComponent<GameCameraYAngle>();

    platform::GameObject& tiltObject = platform::GameObject::Create("GameCameraAngle", &yawObject);
    parts.angle = &tiltObject.AddComponent<GameCameraAngle>();
    // With a null target the tilt gets no runner here, so whoever sets the follow target later has
    // to pass the runner to `angle` too.
    if (target) parts.angle->SetPlayerTransform(&target->GetGameObject());

    platform::GameObject& shakeObject = platform::GameObject::Create("Screenshake", &tiltObject);
    parts.screenshake = &shakeObject.AddComponent<Screenshake>();

    platform::GameObject& cameraObject = platform::GameObject::Create("MainCamera", &shakeObject);
    cameraObject.SetTag(platform::Camera::kMainCameraTag);
    parts.camera = &cameraObject.AddComponent<platform::Camera>();
    parts.camera->SetClearFlags(platform::Camera::ClearFlagsEnum::Skybox);
    parts.camera->SetNearClipPlane(0.3f);
    parts.camera->SetFarClipPlane(200.0f);
    parts.fov = &cameraObject.AddComponent<HorizontalCameraFov>();
    // Has to wait until here: the yaw object is an ancestor of the camera and so is built before
    // the component it reads.
    parts.yAngle->SetHorizontalCameraFov(parts.fov);
    return parts;
}

}  // namespace game
