#pragma once

#include "platform/core/Math.h"

namespace platform {
class Camera;
class GameObject;
class Rigidbody2D;
}  // namespace platform

namespace game {

class GameCameraAngle;
class GameCameraFollow;
class GameCameraYAngle;
class HorizontalCameraFov;
class Screenshake;
class TweenPosition;

/// The parts of a built camera rig, all owned by the rig's objects.
struct GameCameraRigParts {
    platform::GameObject* root = nullptr;
    GameCameraFollow* follow = nullptr;
    TweenPosition* tween = nullptr;
    GameCameraYAngle* yAngle = nullptr;
    GameCameraAngle* angle = nullptr;
    Screenshake* screenshake = nullptr;
    HorizontalCameraFov* fov = nullptr;
    platform::Camera* camera = nullptr;
};

struct GameCameraRigConfig {
    /// Where the rig aims from the runner (x, y) and its depth (z), world units.
    platform::Vector3 offset{3.0f, 1.4f, -9.5f};
    /// The tween that the pause (0, 0, 2), resume (0, 0, 0) and finish (0, 0, 1) move: seconds, on real time.
    float tweenDuration = 0.6f;
};

/// Builds the main game scene's camera rig as a chain of objects under `parent`:
/// "GameCameraFollow" (a gravity-free 2D body and `GameCameraFollow`) → "GameCameraTween"
/// (`TweenPosition` on the local position, real time) → "GameCameraYAngle" (yaw) →
/// "GameCameraAngle" (tilt towards the runner) → "Screenshake" → "MainCamera" (tagged
/// "MainCamera": the perspective `Camera` with `HorizontalCameraFov`, clearing to the sky).
/// `target` is the runner's body (may be null, to be set later); the runner's transform drives the tilt.
/// The follow body sits on the default layer, which collides with nothing of the level.
GameCameraRigParts BuildGameCameraRig(platform::GameObject& parent, platform::Rigidbody2D* target,
                                      const GameCameraRigConfig& config = {});

}  // namespace game
