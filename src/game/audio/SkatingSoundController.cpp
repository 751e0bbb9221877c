/*
 * Starting and stopping set a flag; Update moves the gain towards that flag's target and applies
 * it.
 */
#include "game/audio/SkatingSoundController.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace game {

void SkatingSoundController::Start() {
    if (_audioSource) _audioSource->SetVolume(0.0f);
}

void SkatingSoundController::StartSound() {
    if (!_audioSource) return;
    if (!_audioSource->IsPlaying()) _audioSource->Play();
    _skating = true;
}

void SkatingSoundController::Update() {
    if (!_audioSource) return;
    const float target = _skating ? _maxGain : 0.0f;
    _gain += (target - _gain) * std::clamp(platform::Time::UnscaledDeltaTime() * 12.0f, 0.0f, 1.0f);
    // The gain nears 0 without quite reaching it, hence the threshold.
    if (!_skating && _gain < 0.05f && _audioSource->IsPlaying()) _audioSource->Stop();
    // Kept apart from the gain, so a volume change leaves the fade undisturbed.
    _audioSource->SetVolume(_volume * _gain);
}

}  // namespace game
