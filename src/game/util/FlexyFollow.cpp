/*
 * Jumps to the followed object plus an offset in Start, then eases after it in each LateUpdate.
 * Read and Write share the choice between local and world position, so both ends of a move use the
 * same kind of coordinates. Without a followed object the position is left alone.
 */
#include "game/util/FlexyFollow.h"

#include "platform/core/Time.h"

namespace game {

platform::Vector3 FlexyFollow::Read(const platform::Transform& t) const {
    return _settings.useLocalPosition ? t.LocalPosition() : t.Position();
}

void FlexyFollow::Write(platform::Vector3 position) {
    if (_settings.useLocalPosition)
        GetTransform().SetLocalPosition(position);
    else
        GetTransform().SetPosition(position);
}

void FlexyFollow::Start() {
    if (platform::GameObject* followed = _followObject.Get())
        Write(Read(followed->GetTransform()) + _settings.offset);
}

void FlexyFollow::LateUpdate() {
    platform::GameObject* followed = _followObject.Get();
    if (!followed) return;
    platform::Vector3 target = Read(followed->GetTransform()) + _settings.offset;
    platform::Vector3 current = Read(GetTransform());
    // At speed 2 a frame of 0.1 s covers 0.2 of the gap; the clamp keeps a long frame from
    // overshooting.
    float fraction = platform::Mathf::Clamp01(platform::Time::DeltaTime() * _settings.followSpeed);
    auto axis = [fraction](float from, float to, bool fixed) {
        return fixed ? to : from + (to - from) * fraction;
    };
    Write({axis(current.x, target.x, _settings.fixedXOffset),
           axis(current.y, target.y, _settings.fixedYOffset),
           axis(current.z, target.z, _settings.fixedZOffset)});
}

}  // namespace game
