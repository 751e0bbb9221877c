/*
 * Steps the opening curve by game time, reading it before advancing so the first frame shows the
 * curve's start.
 */
#include "game/visuals/StartEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void StartEffect::Update() {
    _opening = _animationCurve.Evaluate(_elapsedTime / kDuration);
    _elapsedTime += platform::Time::DeltaTime();
    if (_elapsedTime >= kDuration) Finish();
}

void StartEffect::Finish() { platform::Destroy(GetGameObject()); }

}  // namespace game
