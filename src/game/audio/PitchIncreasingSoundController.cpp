/*
 * Plays a randomly picked clip per call, at a pitch that climbs while calls follow closely.
 */
#include "game/audio/PitchIncreasingSoundController.h"

#include "platform/core/Time.h"

namespace game {

void PitchIncreasingSoundController::Start() {
    _picker.emplace(_audioClips, kPickInterval, RandomStreamEnum::Cosmetic);
}

void PitchIncreasingSoundController::PlaySound() {
    if (!_audioSource) return;
    // Covers a call that comes before Start.
    if (!_picker) _picker.emplace(_audioClips, kPickInterval, RandomStreamEnum::Cosmetic);
    const float now = platform::Time::TimeSinceLevelLoad();
    if (now - _prevPlayTime > _maxContinuityInterval) _pitch = 1.0f;
    _prevPlayTime = now;
    _audioSource->SetPitch(_pitch);
    if (auto clip = _picker->PickRandomObject()) _audioSource->PlayOneShot(*clip, _gain);
    // Raised after playing, so a series goes 1, 1.1, 1.2.
    _pitch += _pitchChange;
}

}  // namespace game
