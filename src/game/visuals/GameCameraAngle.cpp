/*
 * Eases the camera rig's pitch towards the runner after each frame's updates, keeping the current
 * tilt in _angle between frames.
 */
#include "game/visuals/GameCameraAngle.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace game {

void GameCameraAngle::SetSettings(const Settings& settings) {
    _settings = settings;
    _angle = settings.offset;
}

void GameCameraAngle::LateUpdate() {
    platform::GameObject* player = _player.Get();
    if (!player) return;
    platform::Transform& t = GetTransform();
    const platform::Vector3 runner = player->GetTransform().Position();
    const platform::Vector3 camera = t.Position();
    // A runner 1 below and 10 ahead gives about -5.7 degrees, and the default offset makes it
    // -10.7.
    float wanted = std::atan2(runner.y - camera.y, runner.z - camera.z) * platform::Mathf::kRad2Deg + _settings.offset;
    wanted = platform::Mathf::Clamp(wanted, -_settings.maxAngle, -_settings.minAngle);
    // The step is capped at the whole remaining difference, so a long frame cannot overshoot the
    // target.
    _angle += (wanted - _angle) * platform::Mathf::Clamp(platform::Time::DeltaTime() * _settings.smooth, 0.0f, 1.0f);
    const platform::Vector3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({-_angle, euler.y, euler.z});
}

}  // namespace game
