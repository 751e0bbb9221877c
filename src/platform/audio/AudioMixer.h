#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioSource;

/// The software mixer: a fixed pool of voices (a source's clip or one of its one-shots), mixed
/// into 48 kHz stereo float on the calling thread. Deterministic: the same calls give the same
/// samples. Pitch is resampled with linear interpolation; loops wrap on the exact frame; volume
/// and pitch changes ramp over `kRampFrames`, and a stopped voice fades out over as long; the
/// master bus ends in a peak limiter. Allocates nothing after construction.
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kRampFrames = 240;  // 5 ms

    struct Settings {
        int maxVoices = 32;
        int maxBlockFrames = 8192;  // largest `Mix` call
    };

    explicit AudioMixer(Settings settings);
    AudioMixer() : AudioMixer(Settings{}) {}

    int MaxVoices() const { return static_cast<int>(_voices.size()); }
    int MaxBlockFrames() const { return _maxBlockFrames; }
    /// Voices sounding or fading out.
    int ActiveVoices() const;

    /// Sources whose output rings the mixer fills.
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);

    /// Starts `clip` on `source` at `startFrame`. When every voice is taken the oldest one-shot is
    /// stolen; false (nothing starts) when only clips of sources are left.
    bool StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool isSourceClip,
                    float volumeScale, double startFrame);
    /// Fades out the source's clip voice (`onlySourceClip`) or all its voices.
    void StopVoices(const AudioSource& source, bool onlySourceClip);
    void PauseVoices(const AudioSource& source, bool paused);
    /// Frees the source's voices at once (it is going away).
    void ReleaseSource(const AudioSource& source);
    bool HasSourceClipVoice(const AudioSource& source) const;
    bool HasVoices(const AudioSource& source) const;
    /// Voices of `source` sounding (not fading out), and whether one of them plays `clip`.
    int VoiceCount(const AudioSource& source) const;
    bool PlaysClip(const AudioSource& source, const AudioClip& clip) const;
    /// Whether a voice of `source` would be heard now: its clip is ready and its gain above 0.
    bool HasAudibleVoices(const AudioSource& source) const;
    /// Play position of the source's clip voice in clip frames; false when it has none.
    bool SourceClipPosition(const AudioSource& source, double& frame) const;
    void SetSourceClipPosition(const AudioSource& source, double frame);

    /// Mixes `frames` (at most `MaxBlockFrames`) into `out` (interleaved stereo, overwritten),
    /// advancing every voice and filling the sources' output rings.
    void Mix(float* out, int frames);
    /// Advances every voice by `frames` without making samples (nothing listens).
    void Advance(int64_t frames);
    /// Renders what `source` would have put out over its last `frames` frames, from the current
    /// state of its voices, into `out` (left channel). Changes no voice.
    void RenderRecent(const AudioSource& source, float* out, int frames) const;

private:
    struct Voice {
        AudioSource* source = nullptr;  // null: free
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;  // clip frames
        float scale = 1.0f;
        float gain = 0.0f, gainTarget = 0.0f, gainStep = 0.0f;
        float pitch = 1.0f, pitchTarget = 1.0f, pitchStep = 0.0f;
        int gainRamp = 0, pitchRamp = 0;
        uint64_t order = 0;
        bool sourceClip = false;
        bool paused = false;
        bool stopping = false;
    };

    float TargetGain(const Voice& voice) const;
    float TargetPitch(const Voice& voice) const;
    bool Loops(const Voice& voice) const;
    void Free(Voice& voice);
    void UpdateTargets(Voice& voice);
    void RenderVoice(Voice& voice, float* out, int frames);

    std::vector<Voice> _voices;
    std::vector<AudioSource*> _sources;
    int _maxBlockFrames;
    uint64_t _nextOrder = 1;
    float _limiterGain = 1.0f;
};

}  // namespace platform
