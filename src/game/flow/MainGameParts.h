#pragma once

#include <utility>

#include "game/util/Singleton.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
class Camera;
}  // namespace platform

namespace game {

class PlayerController;
class GameCameraFollow;
class TweenPosition;
class DeathEffect;
class FinishEffect;
class StartEffect;
class Screenshake;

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

    GameCameraFollow* GetGameCameraFollow() const { return _gameCameraFollow.Get(); }
    TweenPosition* GameCameraTweenPosition() const { return _gameCameraTweenPosition.Get(); }
    DeathEffect* GetDeathEffect() const { return _deathEffect.Get(); }
    FinishEffect* GetFinishEffect() const { return _finishEffect.Get(); }
    StartEffect* GetStartEffect() const { return _startEffect.Get(); }
    /// The shake of the main camera's rig, which effects find when they are created.
    Screenshake* MainCameraScreenshake() const { return _mainCameraScreenshake.Get(); }

    void SetCameraRig(platform::Ref<GameCameraFollow> follow, platform::Ref<TweenPosition> tween,
                      platform::Ref<Screenshake> screenshake) {
        _gameCameraFollow = std::move(follow);
        _gameCameraTweenPosition = std::move(tween);
        _mainCameraScreenshake = std::move(screenshake);
    }
    void SetEffects(platform::Ref<DeathEffect> death, platform::Ref<FinishEffect> finish,
                    platform::Ref<StartEffect> start) {
        _deathEffect = std::move(death);
        _finishEffect = std::move(finish);
        _startEffect = std::move(start);
    }

private:
    platform::Ref<platform::GameObject> _playerObject;
    platform::Ref<PlayerController> _playerController;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    platform::Ref<platform::Camera> _mainCamera;
    platform::Ref<GameCameraFollow> _gameCameraFollow;
    platform::Ref<TweenPosition> _gameCameraTweenPosition;
    platform::Ref<Screenshake> _mainCameraScreenshake;
    platform::Ref<DeathEffect> _deathEffect;
    platform::Ref<FinishEffect> _finishEffect;
    platform::Ref<StartEffect> _startEffect;
};

}  // namespace game
