/*
 * Turns playback calls on a component into voice operations on the current application's mixer.
 * The source itself keeps only its settings, the pause flag and the frame where the next Play
 * starts; whether something sounds, and where the clip stands, is asked of the mixer. Enabling
 * adds the source to the mixer, and disabling or destroying removes it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioModule.h"

namespace platform {

AudioSource::AudioSource() : _ring(kOutputFrames, 0.0f) {}

AudioSource::~AudioSource() {
    // Looks the module up instead of calling Module(), which would need a current application and
    // could install a module during teardown.
    if (Application* app = Application::CurrentOrNull())
        if (auto* module = app->Module<AudioModule>()) module->Mixer().RemoveSource(*this);
}

AudioModule& AudioSource::Module() const { return AudioModule::Install(Application::Current()); }

void AudioSource::OnEnable() { Module().Mixer().AddSource(*this); }

void AudioSource::OnDisable() {
    _paused = false;
    _pendingFrame = 0.0;
    Module().Mixer().RemoveSource(*this);
}

void AudioSource::OnDestroy() { Module().Mixer().RemoveSource(*this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback and the pending start untouched.
    if (clip == _clip) return;
    Module().Mixer().StopVoices(*this, true);
    _clip = std::move(clip);
    _pendingFrame = 0.0;
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, 0.0f, 4.0f); }

float AudioSource::Time() const {
    if (!_clip) return 0.0f;
    // The pending start stands unless the mixer has a clip voice, whose position then replaces it.
    double frame = _pendingFrame;
    Module().Mixer().SourceClipPosition(*this, frame);
    return static_cast<float>(frame / _clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!_clip) return;
    // Clamped to the last frame: 3 s into a 2 s clip at 44100 Hz gives 88199, not 132300. The
    // inner max keeps the upper bound at 0 for an empty clip.
    const double frame = std::clamp(static_cast<double>(seconds) * _clip->Frequency(), 0.0,
                                    static_cast<double>(std::max<int64_t>(_clip->Frames() - 1, 0)));
    AudioMixer& mixer = Module().Mixer();
    if (mixer.HasSourceClipVoice(*this))
        mixer.SetSourceClipPosition(*this, frame);
    else
        _pendingFrame = frame;
}

void AudioSource::Play() {
    AudioMixer& mixer = Module().Mixer();
    // Resuming is enough when the clip still has a voice. If only one-shots were paused, or
    // nothing was, the code goes on and starts the clip.
    if (_paused) {
        UnPause();
        if (mixer.HasSourceClipVoice(*this) || !_clip) return;
    }
    if (!_clip || !IsActiveAndEnabled()) return;
    mixer.StopVoices(*this, true);
    // Prepared ahead only when samples are mixed every frame; otherwise voices merely advance.
    if (Module().MixesEveryFrame()) _clip->Prepare();
    mixer.StartVoice(*this, _clip, true, 1.0f, _pendingFrame);
    _pendingFrame = 0.0;
}

void AudioSource::Stop() {
    Module().Mixer().StopVoices(*this, false);
    _paused = false;
    _pendingFrame = 0.0;
}

void AudioSource::Pause() {
    _paused = true;
    Module().Mixer().PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    Module().Mixer().PauseVoices(*this, false);
}

bool AudioSource::IsPlaying() const { return !_paused && Module().Mixer().HasVoices(*this); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    if (Module().MixesEveryFrame()) clip->Prepare();
    Module().Mixer().StartVoice(*this, std::move(clip), false, volumeScale, 0.0);
}

// The first test comes from reads: when every frame is mixed, the ring can still hold earlier
// sound although no voice is audible now.
bool AudioSource::OutputIsSilent() const {
    AudioModule& module = Module();
    return !module.MixesEveryFrame() && !module.Mixer().HasAudibleVoices(*this);
}

void AudioSource::GetOutputData(std::span<float> samples, int /*channel*/) {
    Module().ReadOutput(*this, samples);
}

void AudioSource::GetSpectrumData(std::span<float> spectrum, int /*channel*/, FFTWindowEnum window) {
    Module().ReadSpectrum(*this, spectrum, window);
}

}  // namespace platform
