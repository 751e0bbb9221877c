#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

namespace game {

/// The rig's tilt: eases the pitch towards the angle at which the runner is seen from the rig
/// (its height over its depth), offset by -5 degrees and held within [-15, 5] degrees of tilt,
/// after every frame's steps. Degrees; `_smooth` is the fraction per second.
class GameCameraAngle : public platform::Component {
public:
    struct Settings {
        float minAngle = -5.0f;
        float maxAngle = 15.0f;
        float smooth = 0.4f;
        float offset = -5.0f;
    };

    void SetSettings(const Settings& settings);
    /// The runner's transform (an object of the main game scene, not owned).
    void SetPlayerTransform(platform::GameObject* player) { _player = player; }
    /// The current tilt (the object's pitch is its negative).
    float Angle() const { return _angle; }

    void LateUpdate() override;

private:
    Settings _settings;
    platform::Ref<platform::GameObject> _player;
    float _angle = Settings{}.offset;
};

}  // namespace game
