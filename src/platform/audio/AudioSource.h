#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioModule;

/// The window laid over the samples before the spectrum is taken.
enum class FFTWindowEnum { Rectangular, Triangle, Hamming, Blackman };

/// Plays a clip (the source's own, looped or not) and one-shot sounds, mixed by the current
/// application's audio module (installed with the null back end on first use if absent).
///
/// Volume (0..1) and pitch (0..4; 0 holds the playback still and silent) apply live to the clip
/// and to every one-shot of this source, with short ramps so that no change clicks. One-shots
/// belong to the source: they follow its pause, and `Stop` ends them. `IsPlaying` is true while
/// the clip or any one-shot sounds and the source is not paused. Disabling or destroying the
/// component ends everything it plays.
class AudioSource : public Component {
public:
    /// Frames of the source's own output kept for `GetOutputData` and `GetSpectrumData`.
    static constexpr int kOutputFrames = 2048;
    /// Bins `GetSpectrumData` fills at most.
    static constexpr int kSpectrumBins = kOutputFrames / 2;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Placing a clip stops the playback of the previous one (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    /// Play position of the clip in seconds; set before `Play`, the playback starts there.
    float Time() const;
    void SetTime(float seconds);

    /// Starts the clip from the play position; on a paused source resumes the clip and the
    /// one-shots instead. Without a clip and with nothing paused it does nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    /// Plays `clip` once on top of whatever plays, at this source's volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // Stored only: this platform has no effects, listener effects or reverb zones.
    bool BypassEffects() const { return _bypassEffects; }
    void SetBypassEffects(bool bypass) { _bypassEffects = bypass; }
    bool BypassListenerEffects() const { return _bypassListenerEffects; }
    void SetBypassListenerEffects(bool bypass) { _bypassListenerEffects = bypass; }
    bool BypassReverbZones() const { return _bypassReverbZones; }
    void SetBypassReverbZones(bool bypass) { _bypassReverbZones = bypass; }

    /// The source's last `samples.size()` (at most `kOutputFrames`) output samples of the left
    /// channel, after its volume, oldest first. Every channel reads the left one.
    void GetOutputData(std::span<float> samples, int channel = 0);
    /// Magnitudes of the last `kOutputFrames` output samples under `window`, bin k at
    /// k × 48000 / 2048 Hz, scaled so that a full-scale sine reads about 1 in its bin.
    void GetSpectrumData(std::span<float> spectrum, int channel = 0,
                         FFTWindowEnum window = FFTWindowEnum::Triangle);
    /// True when, without a device, nothing of this source would be heard now (its output reads
    /// as zeros), so that analysis can be skipped. Always false while a device is fed.
    bool OutputIsSilent() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixer;
    friend class AudioModule;

    AudioModule& Module() const;

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    double _pendingFrame = 0.0;  // where the next Play starts, in clip frames
    bool _paused = false;
    bool _bypassEffects = false, _bypassListenerEffects = false, _bypassReverbZones = false;

    // Output of the last mixed frames (circular while a device is fed), kept by the mixer.
    std::vector<float> _ring;
    int _ringWrite = 0;
    int _recentFrame = -1;     // frame whose output was last rendered on demand
    bool _ringSilent = false;  // the ring holds only zeros
};

}  // namespace platform
