/*
 * Mixes the voices of the registered sources into an interleaved stereo block and limits its peak.
 * Starting a voice claims a slot from a fixed pool; stop and pause only set flags, which the next
 * Mix turns into short gain ramps so that the sound does not click. Mix also adds each voice's
 * left channel to a ring kept by its source, and moves the ring's write index once all voices are
 * done. Advance moves the voices on without rendering, and RenderRecent rebuilds a source's latest
 * output from voice positions without changing them.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {

namespace {

// With a power-of-two size, ANDing with size - 1 wraps an index around the ring.
constexpr int kRingMask = AudioSource::kOutputFrames - 1;
static_assert((AudioSource::kOutputFrames & kRingMask) == 0, "the output ring is a power of two");

// The limiter keeps the master bus under this peak and recovers over about 50 ms.
constexpr float kLimiterCeiling = 0.97f;
constexpr float kLimiterRelease = 0.9996f;

// Linear interpolation at a fractional frame; past the end a loop reads its start again and a
// one-shot holds its last frame.
inline void Fetch(const float* data, int channels, int64_t frames, double position, bool loop, float& left,
                  float& right) {
    // The position must lie in [0, frames), since frame i is read unchecked. At 2.25 the result is
    // a quarter of the way from frame 2 to frame 3.
    const int64_t i = static_cast<int64_t>(position);
    const float f = static_cast<float>(position - static_cast<double>(i));
    int64_t j = i + 1;
    if (j >= frames) j = loop ? 0 : i;
    if (channels == 1) {
        const float a = data[i], b = data[j];
        left = right = a + (b - a) * f;
    } else {
        const float al = data[2 * i], bl = data[2 * j];
        const float ar = data[2 * i + 1], br = data[2 * j + 1];
        left = al + (bl - al) * f;
        right = ar + (br - ar) * f;
    }
}

inline double Wrap(double position, double length) {
    if (length <= 0.0) return 0.0;
    // fmod keeps the sign of the position, so a negative remainder is moved up by one length: -3
    // in a loop of 10 gives 7.
    double wrapped = std::fmod(position, length);
    if (wrapped < 0.0) wrapped += length;
    return wrapped;
}

}  // namespace

AudioMixer::AudioMixer(Settings settings)
    : _voices(static_cast<std::size_t>(std::max(settings.maxVoices, 1))),
      _maxBlockFrames(std::max(settings.maxBlockFrames, 1)) {
    _sources.reserve(256);
}

int AudioMixer::ActiveVoices() const {
    int n = 0;
    for (const Voice& v : _voices) n += v.source != nullptr;
    return n;
}

void AudioMixer::AddSource(AudioSource& source) {
    // A source listed twice would have its ring index moved twice per block by Mix.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioMixer::RemoveSource(AudioSource& source) {
    // Voices hold a plain pointer to their source, so they are freed at once, without a fade,
    // before the source leaves the list.
    ReleaseSource(source);
    std::erase(_sources, &source);
}

float AudioMixer::TargetGain(const Voice& v) const {
    // Stopping and pausing are both a target of 0; the ramp towards it makes the fade-out.
    if (v.stopping || v.paused) return 0.0f;
    const AudioSource& s = *v.source;
    return s.Pitch() > 0.0f ? s.Volume() * v.scale : 0.0f;
}

float AudioMixer::TargetPitch(const Voice& v) const {
    // Clip frames to move per output frame. A clip at half the mixer's rate, played at pitch 1,
    // moves 0.5 frames each time.
    return v.source->Pitch() * static_cast<float>(v.clip->Frequency()) / static_cast<float>(kSampleRate);
}

// Only the voice of the source's own clip can loop; one-shots end even when the source is set to
// loop.
bool AudioMixer::Loops(const Voice& v) const { return v.sourceClip && v.source->Loop(); }

void AudioMixer::Free(Voice& v) {
    v.source = nullptr;
    v.clip.reset();
}

bool AudioMixer::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool isSourceClip,
                            float volumeScale, double startFrame) {
    // An empty clip is refused, which keeps Frames() - 1 below from going negative.
    if (!clip || clip->Frames() <= 0) return false;
    Voice* slot = nullptr;
    for (Voice& v : _voices)
        if (!v.source) {
            slot = &v;
            break;
        }
    if (!slot) {
        // Steal the oldest one-shot; a fading voice goes first.
        for (Voice& v : _voices) {
            // A source clip that is still playing is never taken. When every slot holds one, no
            // voice starts and the result is false.
            if (v.sourceClip && !v.stopping) continue;
            if (!slot || (v.stopping && !slot->stopping) ||
                (v.stopping == slot->stopping && v.order < slot->order))
                slot = &v;
        }
        if (!slot) return false;
        Free(*slot);
    }
    Voice& v = *slot;
    v = Voice{};
    v.source = &source;
    v.clip = std::move(clip);
    // Clamping to the last frame keeps the first read inside the clip.
    v.position = std::clamp(startFrame, 0.0, static_cast<double>(v.clip->Frames() - 1));
    v.scale = std::max(volumeScale, 0.0f);
    v.sourceClip = isSourceClip;
    // Must be set before the target gain is worked out: a voice started on a paused source then
    // begins at gain 0 and waits there until it is resumed.
    v.paused = source.IsPaused();
    v.order = _nextOrder++;
    v.gainTarget = TargetGain(v);
    // A clip entered in its middle fades in, so that it does not click; a clip from its start
    // keeps its own attack.
    v.gain = v.position > 0.0 ? 0.0f : v.gainTarget;
    if (v.gain != v.gainTarget) {
        v.gainRamp = kRampFrames;
        v.gainStep = (v.gainTarget - v.gain) / kRampFrames;
    }
    v.pitch = v.pitchTarget = TargetPitch(v);
    return true;
}

void AudioMixer::StopVoices(const AudioSource& source, bool onlySourceClip) {
    // The voice keeps its slot until Mix has faded it out or Advance drops it. The queries below
    // skip stopping voices, so the source counts as stopped right away.
    for (Voice& v : _voices)
        if (v.source == &source && (!onlySourceClip || v.sourceClip)) v.stopping = true;
}

void AudioMixer::PauseVoices(const AudioSource& source, bool paused) {
    // A stopping voice is left alone, so that resuming or pausing cannot disturb its fade-out.
    for (Voice& v : _voices)
        if (v.source == &source && !v.stopping) v.paused = paused;
}

void AudioMixer::ReleaseSource(const AudioSource& source) {
    for (Voice& v : _voices)
        if (v.source == &source) Free(v);
}

bool AudioMixer::HasSourceClipVoice(const AudioSource& source) const {
    for (const Voice& v : _voices)
        if (v.source == &source && v.sourceClip && !v.stopping) return true;
    return false;
}

bool AudioMixer::HasVoices(const AudioSource& source) const {
    for (const Voice& v : _voices)
        if (v.source == &source && !v.stopping) return true;
    return false;
}

int AudioMixer::VoiceCount(const AudioSource& source) const {
    int n = 0;
    for (const Voice& v : _voices) n += v.source == &source && !v.stopping;
    return n;
}

bool AudioMixer::PlaysClip(const AudioSource& source, const AudioClip& clip) const {
    for (const Voice& v : _voices)
        if (v.source == &source && !v.stopping && v.clip.get() == &clip) return true;
    return false;
}

bool AudioMixer::HasAudibleVoices(const AudioSource& source) const {
    // Tests the target gain rather than the ramped one, so a voice that is just fading in already
    // counts.
    for (const Voice& v : _voices)
        if (v.source == &source && !v.stopping && !v.paused && v.clip->IsReady() && TargetGain(v) > 0.0f)
            return true;
    return false;
}

bool AudioMixer::SourceClipPosition(const AudioSource& source, double& frame) const {
    // Without a live source-clip voice the result is false and the caller's frame is left
    // untouched.
    for (const Voice& v : _voices)
        if (v.source == &source && v.sourceClip && !v.stopping) {
            frame = v.position;
            return true;
        }
    return false;
}

void AudioMixer::SetSourceClipPosition(const AudioSource& source, double frame) {
    for (Voice& v : _voices)
        if (v.source == &source && v.sourceClip && !v.stopping)
            v.position = std::clamp(frame, 0.0, static_cast<double>(v.clip->Frames() - 1));
}

void AudioMixer::UpdateTargets(Voice& v) {
    const float gain = TargetGain(v);
    // The ramp starts from the present gain, so a target that changes in mid-ramp causes no jump.
    // From 0.2 to 1 each frame adds 0.8 / kRampFrames.
    if (gain != v.gainTarget) {
        v.gainTarget = gain;
        v.gainRamp = kRampFrames;
        v.gainStep = (gain - v.gain) / kRampFrames;
    }
    const float pitch = TargetPitch(v);
    if (pitch != v.pitchTarget) {
        v.pitchTarget = pitch;
        v.pitchRamp = kRampFrames;
        v.pitchStep = (pitch - v.pitch) / kRampFrames;
    }
}

void AudioMixer::RenderVoice(Voice& v, float* out, int frames) {
    AudioSource& source = *v.source;
    const AudioClip& clip = *v.clip;
    // Read once per block: samples that become ready during the block are heard from the next one.
    // Until then the position still moves on.
    const float* data = clip.Data();
    const int channels = clip.Channels();
    const int64_t length = clip.Frames();
    const double lengthD = static_cast<double>(length);
    const bool loop = Loops(v);
    float* ring = source._ring.data();
    const int ringStart = source._ringWrite;
    for (int i = 0; i < frames; ++i) {
        if (v.gainRamp > 0) {
            // The last step assigns the target itself instead of adding, so rounding cannot keep a
            // fade from reaching exactly 0, which the tests for a finished fade compare against.
            v.gain = --v.gainRamp > 0 ? v.gain + v.gainStep : v.gainTarget;
        }
        if (v.pitchRamp > 0) {
            v.pitch = --v.pitchRamp > 0 ? v.pitch + v.pitchStep : v.pitchTarget;
        }
        if (data) {
            float left, right;
            Fetch(data, channels, length, v.position, loop, left, right);
            left *= v.gain;
            right *= v.gain;
            out[2 * i] += left;
            out[2 * i + 1] += right;
            // Takes the left channel after the voice's gain but before the limiter. It adds,
            // because several voices of one source share these slots.
            ring[(ringStart + i) & kRingMask] += left;
        }
        v.position += v.pitch;
        if (v.position >= lengthD) {
            if (!loop) {
                Free(v);
                return;
            }
            v.position = Wrap(v.position, lengthD);
        }
        // The fade-out is complete: a stopped voice gives its slot back, while a paused one stays
        // at this position for the rest of the block.
        if (v.gainRamp == 0 && v.gain == 0.0f && (v.stopping || v.paused)) {
            if (v.stopping) Free(v);
            return;
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    // Frames beyond the block limit are not written; the buffer needs room for two floats per
    // mixed frame.
    frames = std::clamp(frames, 0, _maxBlockFrames);
    std::fill(out, out + 2 * frames, 0.0f);
    // Clear the part of every source's ring this block writes.
    for (AudioSource* source : _sources) {
        float* ring = source->_ring.data();
        const int n = std::min(frames, AudioSource::kOutputFrames);
        const int start = (source->_ringWrite + frames - n) & kRingMask;
        // Voices only add to the ring, so old values must go first. A source with no voice gets
        // silence here.
        for (int i = 0; i < n; ++i) ring[(start + i) & kRingMask] = 0.0f;
    }
    for (Voice& v : _voices) {
        if (!v.source) continue;
        UpdateTargets(v);
        // A paused voice fades out, then holds its place.
        if (v.paused && !v.stopping && v.gain == 0.0f && v.gainRamp == 0) continue;
        if (v.stopping && v.gain == 0.0f && v.gainRamp == 0) {
            Free(v);
            continue;
        }
        RenderVoice(v, out, frames);
    }
    // Moved only after the voice loop, because all voices of a source must write from the same
    // start index.
    for (AudioSource* source : _sources) source->_ringWrite = (source->_ringWrite + frames) & kRingMask;

    // Peak limiter: instant attack, smooth release, and a hard ceiling for what is left.
    float g = _limiterGain;
    for (int i = 0; i < frames; ++i) {
        const float peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
        // Release shrinks the distance to 1 by a small factor per frame, so 0.5 becomes 0.5002. A
        // peak of 1.94 would then exceed the ceiling and pull the gain straight to 0.97 / 1.94 =
        // 0.5.
        g = std::min(1.0f, 1.0f - (1.0f - g) * kLimiterRelease);
        if (peak * g > kLimiterCeiling) g = kLimiterCeiling / peak;
        out[2 * i] = std::clamp(out[2 * i] * g, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * g, -1.0f, 1.0f);
    }
    _limiterGain = g;
}

void AudioMixer::Advance(int64_t frames) {
    if (frames <= 0) return;
    for (Voice& v : _voices) {
        if (!v.source) continue;
        // Nothing is rendered here, so a fade has no purpose: stopping voices end at once, and the
        // others jump to their targets with their ramps cleared.
        if (v.stopping) {
            Free(v);
            continue;
        }
        if (v.paused) continue;
        UpdateTargets(v);
        v.gain = v.gainTarget;
        v.pitch = v.pitchTarget;
        v.gainRamp = v.pitchRamp = 0;
        const double length = static_cast<double>(v.clip->Frames());
        // Needs only the clip's length, so clips whose samples are not ready advance too. A loop
        // of 100 frames at 90, moved by 30 at pitch 1, lands on 20.
        v.position += static_cast<double>(frames) * v.pitch;
        if (v.position >= length) {
            if (Loops(v))
                v.position = Wrap(v.position, length);
            else
                Free(v);
        }
    }
}

void AudioMixer::RenderRecent(const AudioSource& source, float* out, int frames) const {
    std::fill(out, out + frames, 0.0f);
    for (const Voice& v : _voices) {
        if (v.source != &source || v.stopping || v.paused) continue;
        const float* data = v.clip->Data();
        if (!data) continue;
        const float gain = TargetGain(v);
        const float pitch = TargetPitch(v);
        if (gain == 0.0f) continue;
        const bool loop = Loops(v);
        const int64_t length = v.clip->Frames();
        const double lengthD = static_cast<double>(length);
        // Steps back to where the voice would have been that many output frames ago, assuming its
        // present pitch throughout. Gain is likewise the present target, without ramps.
        double position = v.position - static_cast<double>(frames) * pitch;
        if (loop) position = Wrap(position, lengthD);
        for (int i = 0; i < frames; ++i, position += pitch) {
            // The one-shot had not started yet at this point. At position 100 with pitch 1 and 256
            // frames asked for, the first 156 outputs stay silent.
            if (position < 0.0) continue;
            if (position >= lengthD) {
                if (!loop) break;
                position = Wrap(position, lengthD);
            }
            float left, right;
            Fetch(data, v.clip->Channels(), length, position, loop, left, right);
            // The output is mono: one float per frame, from the left channel, summed over the
            // source's voices.
            out[i] += left * gain;
        }
    }
}

}  // namespace platform
