/*
 * Plays the clip at once at gain 1 and holds that gain while flying. Once the flag is dropped,
 * Update eases the gain towards zero and stops the source below 0.05.
 */
#include "game/audio/FlyingSoundController.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

void FlyingSoundController::Start() {
    if (_audioSource) _audioSource->SetVolume(0.0f);
}

void FlyingSoundController::StartSound() {
    if (!_audioSource) return;
    if (_audioSource->IsPlaying()) _audioSource->Stop();
    _audioSource->SetPitch(platform::CosmeticRandom::Range(0.9f, 1.1f));
    _audioSource->PlayOneShot(_flyingAudioClip, 0.1f);
    _flying = true;
    _gain = 1.0f;
}

void FlyingSoundController::Update() {
    if (!_audioSource) return;
    if (!_flying) {
        // Closes a share of the remaining gap: a 1/60 s frame takes the gain from 1 to about 0.87.
        // The clamp keeps frames longer than 1/8 s from overshooting zero.
        _gain += (0.0f - _gain) * std::clamp(platform::Time::UnscaledDeltaTime() * 8.0f, 0.0f, 1.0f);
        if (_gain < 0.05f && _audioSource->IsPlaying()) _audioSource->Stop();
    }
    _audioSource->SetVolume(_volume * _gain);
}

}  // namespace game
