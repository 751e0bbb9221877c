#pragma once

#include "game/audio/SoundData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

/// Plays one long sound (fireworks, a jingle) on its own source with fades: in to the sound
/// setting × its volume, out to silence and a stop. A new fade replaces the running one, so a
/// stop during a fade-in always ends in silence.
class SingleLongSoundPlayer : public platform::Component {
public:
    struct Settings {
        ClipPtr audioClip;
        float volume = 0.0f;
        bool autoStart = false;
        bool loop = false;
    };
    void SetSettings(Settings settings) { _settings = std::move(settings); }

    void Awake() override;
    void Start() override;

    void PlaySound();
    void StopSound();
    platform::AudioSource& Source() const { return *_audioSource; }

private:
    void FadeTo(float target);
    platform::Routine Fade(float target);

    Settings _settings;
    platform::AudioSource* _audioSource = nullptr;
    platform::RoutineHandle _fade;
};

}  // namespace game
