#pragma once

#include "game/util/Singleton.h"
#include "platform/core/Object.h"

#include <utility>

namespace platform {
class Rigidbody2D;
class Camera;
}  // namespace platform

namespace game {

class PlayerController;

/// The main game scene's references to its parts, set when the scene is built. Level content
/// that needs the runner takes it from here before its first frame.
class MainGameParts : public Singleton<MainGameParts> {
public:
    PlayerController* GetPlayerController() const { return _playerController.Get(); }
    platform::Rigidbody2D* PlayerRigidbody2D() const { return _playerRigidbody2D.Get(); }
    platform::Camera* MainCamera() const { return _mainCamera.Get(); }
    /// The runner's scene object (its transform is the runner's position).
    platform::GameObject* PlayerObject() const { return _playerObject.Get(); }

    // References, so that this header needs only the declarations of the parts.
    void SetPlayer(platform::GameObject& object, platform::Ref<PlayerController> controller,
                   platform::Ref<platform::Rigidbody2D> body) {
        _playerObject = &object;
        _playerController = std::move(controller);
        _playerRigidbody2D = std::move(body);
    }
    void SetMainCamera(platform::Ref<platform::Camera> camera) { _mainCamera = std::move(camera); }

    // The camera rig and the effects are added here as they land: follow, tween, screen shake,
    // death, finish and start effects.

private:
    platform::Ref<platform::GameObject> _playerObject;
    platform::Ref<PlayerController> _playerController;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    platform::Ref<platform::Camera> _mainCamera;
};

}  // namespace game
