/*
 * Renders a recipe offline into interleaved float samples. Render sets up three stereo buses, one
 * dry and two effect sends, and RenderNote adds the notes to them. ApplyEffects then runs the
 * reverb and the delay over the finished sends and mixes the result into the dry bus. Folding to
 * mono, the closing fade of a clip and the level scaling follow in that order, so that the
 * measured level includes everything before it. Noise is seeded from the recipe, so the same
 * recipe gives the same noise again.
 */
#include "platform/audio/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small deterministic noise source per note.
struct Noise {
    uint32_t state;
    // The state must not be 0: the shifts and XORs would keep it there and every value would be
    // -1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    // Advances the state and maps its 32 bits to -1..1, with 2^31 landing on 0.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// sin(2π phase) for a phase in [0, 1), from a table with linear interpolation: the same value on
// every machine, and much cheaper than the library's sine per sample.
class SineTable {
public:
    static constexpr int kSize = 4096;
    // The table has one entry more than kSize, holding the end of the cycle, so that interpolating
    // from the last index can read its right neighbour without wrapping.
    SineTable() {
        for (int i = 0; i <= kSize; ++i) _values[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // Phase 0.25 gives x = 1024 and the value 1. Callers must wrap the phase first, as the index
    // is not checked.
    float operator()(double phase) const {
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return _values[i] + (_values[i + 1] - _values[i]) * f;
    }

private:
    float _values[kSize + 1];
};
// Filled during static initialisation and only read afterwards, so renders on several threads can
// share it.
const SineTable kSine;

// Band-limited step correction for the square and saw waves, so they do not alias.
inline float PolyBlep(double t, double dt) {
    // `t` is the phase since the jump and `dt` the phase step per sample. The correction runs from
    // -1 at the jump to 0 one sample later: half a sample after it, it is -0.25.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    // The mirrored half, rising from 0 to 1 in the last sample before the wrap.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// Topology-preserving state-variable filter.
struct StateVariableFilter {
    // ic1 and ic2 are the filter's memory between samples. Set changes only the coefficients, so
    // the cutoff can move during a note without a restart.
    float ic1 = 0.0f, ic2 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    void Set(float cutoff, float q, float sampleRate) {
        // Keeps the tangent away from its pole at half the sample rate: at 48000 Hz the cutoff
        // stops at 21600 Hz.
        const float fc = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
        const float g = std::tan(static_cast<float>(std::numbers::pi) * fc / sampleRate);
        // The lower bound on q avoids a division by zero and limits k to 10.
        k = 1.0f / std::max(q, 0.1f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // One step yields band-pass v1 and low-pass v2 together, and high-pass is what remains of the
    // input. The band output is multiplied by k so that its gain at the cutoff is 1 whatever the
    // resonance.
    float Process(float x, Filter::TypeEnum type) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (type) {
            case Filter::TypeEnum::LowPass:
                return v2;
            case Filter::TypeEnum::HighPass:
                return x - k * v1 - v2;
            case Filter::TypeEnum::BandPass:
                return v1 * k;
            case Filter::TypeEnum::None:
                break;
        }
        return x;
    }
};

// Level at `t` seconds of a note held for `gate` seconds: a linear attack to 1, an exponential
// approach to the sustain level, then the release. After one decay time e^-5, about 0.7 %, of the
// way to sustain is left.
float EnvelopeAt(const Envelope& e, double t, double gate) {
    auto held = [&](double u) {
        if (u < e.attack) return static_cast<float>(u / std::max(e.attack, 1e-5f));
        const double d = std::max(e.decay, 1e-4f);
        return static_cast<float>(e.sustain + (1.0 - e.sustain) * std::exp(-5.0 * (u - e.attack) / d));
    };
    if (t < gate) return held(t);
    const double r = std::max(e.release, 1e-4f);
    const double u = t - gate;
    if (u >= r) return 0.0f;
    // The release starts from the level reached at the gate, even in the middle of the attack, so
    // there is no jump. The exponential alone would end near 0.018; the linear factor brings it to
    // exactly 0.
    return held(gate) * static_cast<float>(std::exp(-4.0 * u / r) * (1.0 - u / r));
}

// Renders one note into a stereo bus (frame i goes to (offset + i) mod wrap when wrap > 0).
void RenderNote(const NoteEvent& note, const Instrument& in, float sampleRate, uint32_t seed,
                std::vector<float>& dry, std::vector<float>& reverbBus, std::vector<float>& delayBus,
                int64_t busFrames, bool wrap) {
    const double gate = std::max(note.duration, 0.0);
    const double total = gate + std::max(in.envelope.release, 1e-4f);
    const auto frames = static_cast<int64_t>(total * sampleRate) + 1;
    const auto offset = static_cast<int64_t>(std::llround(note.start * sampleRate));
    // Equal-power panning: the squares of both gains add up to 1, and the centre gives about 0.707
    // on each side.
    const float panL = std::sqrt(0.5f * (1.0f - std::clamp(in.pan, -1.0f, 1.0f)));
    const float panR = std::sqrt(0.5f * (1.0f + std::clamp(in.pan, -1.0f, 1.0f)));
    const float level = in.gain * note.velocity;

    // Phases count cycles from 0 to 1, with a separate modulator phase per layer.
    std::vector<double> phases(in.layers.size(), 0.0), fmPhases(in.layers.size(), 0.0);
    Noise noise(seed);
    StateVariableFilter filter;
    const bool filtered = in.filter.type != Filter::TypeEnum::None;
    const double dt = 1.0 / sampleRate;
    // Pitch, envelope and filter move at a control rate of one value per kControl frames; the
    // envelope is interpolated in between.
    constexpr int kControl = 8;
    double frequency = note.frequency;
    float envStart = 0.0f, envEnd = 0.0f;
    // Adds up all pitch offsets in semitones and converts once. A drop of 24 starts two octaves
    // up, at four times the frequency, and has about 8.8 semitones left after dropTime.
    auto pitchAt = [&](double t) {
        double semitones = 0.0;
        if (in.dropSemitones != 0.0f)
            semitones += in.dropSemitones * std::exp(-t / std::max(in.dropTime, 1e-4f));
        // Without a sweep time the sweep spans the held part of the note. Once complete, it stays
        // at its full offset.
        if (in.sweepSemitones != 0.0f)
            semitones += in.sweepSemitones *
                         std::min(1.0, t / std::max(in.sweepTime > 0.0f ? in.sweepTime : gate, 1e-4));
        // The vibrato fades in over the first quarter second.
        if (in.vibratoCents != 0.0f)
            semitones +=
                in.vibratoCents / 100.0 * std::sin(kTwoPi * in.vibratoRate * t) * std::min(1.0, t * 4.0);
        return note.frequency * std::pow(2.0, semitones / 12.0);
    };
    // Detune in cents, 1200 to the octave, is folded into the ratio once, which keeps the power
    // out of the sample loop.
    std::vector<double> layerRatio(in.layers.size());
    for (std::size_t l = 0; l < in.layers.size(); ++l)
        layerRatio[l] = in.layers[l].ratio * std::pow(2.0, in.layers[l].detune / 1200.0);
    // In a loop, a start beyond the end moves back inside it.
    int64_t at = wrap ? offset % busFrames : offset;
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) * dt;
        const int sub = static_cast<int>(i % kControl);
        // envEnd is the level at the start of the next block, so the interpolated envelope joins
        // up from block to block.
        if (sub == 0) {
            envStart = EnvelopeAt(in.envelope, t, gate);
            envEnd = EnvelopeAt(in.envelope, t + kControl * dt, gate);
            // Ends the note early once its release is silent. The test against the gate keeps it
            // alive at the start, where the attack is at 0 too.
            if (envStart <= 0.0f && envEnd <= 0.0f && t > gate) break;
            frequency = pitchAt(t);
            if (filtered) {
                double cutoff = in.filter.cutoff;
                // The cutoff moves by equal ratios: from 8000 to 500 Hz it passes 2000 Hz halfway
                // through the gate.
                if (in.filter.cutoffEnd > 0.0f)
                    cutoff *= std::pow(in.filter.cutoffEnd / in.filter.cutoff,
                                       std::min(1.0, t / std::max(gate, 1e-4)));
                // With envOctaves at 2 the cutoff is four times as high at the envelope's peak.
                cutoff *= std::pow(2.0, in.filter.envOctaves * envStart);
                filter.Set(static_cast<float>(cutoff), in.filter.resonance, sampleRate);
            }
        }
        const float env = envStart + (envEnd - envStart) * (static_cast<float>(sub) / kControl);
        float sample = 0.0f;
        for (std::size_t l = 0; l < in.layers.size(); ++l) {
            const OscillatorLayer& layer = in.layers[l];
            // Noise has no pitch or phase. Noise layers of a note draw in turn from one generator,
            // so adding one changes the values of the others.
            if (layer.wave == OscillatorLayer::WaveEnum::Noise) {
                sample += noise.Next() * layer.gain;
                continue;
            }
            const double f = frequency * layerRatio[l];
            // Below half a cycle, the two correction ranges of PolyBlep cannot overlap either.
            const double step = std::min(f * dt, 0.49);
            double phase = phases[l];
            // The modulator shifts a copy of the phase, so the carrier keeps its own pitch. The
            // index is in radians: 1 moves the phase by at most 0.16 of a cycle.
            if (layer.fmIndex != 0.0f) {
                const double index =
                    layer.fmIndex * (layer.fmDecay > 0.0f ? std::exp(-t / layer.fmDecay) : 1.0);
                phase += index * kSine(fmPhases[l]) / kTwoPi;
                // `f` already includes the layer's ratio, so it is divided out again: a 440 Hz
                // note with ratio 2 and fmRatio 3 modulates at 880 * 3 / 2 = 1320 Hz.
                fmPhases[l] += f * layer.fmRatio / layer.ratio * dt;
                if (fmPhases[l] >= 1.0) fmPhases[l] -= std::floor(fmPhases[l]);
                phase -= std::floor(phase);
            }
            float value = 0.0f;
            switch (layer.wave) {
                case OscillatorLayer::WaveEnum::Sine:
                    value = kSine(phase);
                    break;
                case OscillatorLayer::WaveEnum::Triangle:
                    // Runs from -1 at phase 0 to 1 at 0.5 and back. It has corners but no jumps,
                    // so it needs no step correction.
                    value = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
                    break;
                case OscillatorLayer::WaveEnum::Saw:
                    // The wave falls from 1 to -1 at the wrap; subtracting the correction brings
                    // both sides of the jump towards 0.
                    value = static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, step);
                    break;
                case OscillatorLayer::WaveEnum::Square: {
                    // The limits keep both edges of the pulse apart even for a width of 0 or 1.
                    const double w = std::clamp(static_cast<double>(layer.pulseWidth), 0.05, 0.95);
                    value = (phase < w ? 1.0f : -1.0f) + PolyBlep(phase, step);
                    // Shifts the phase so that the falling edge at `w` lands on 0, where PolyBlep
                    // expects a jump: with w = 0.25, phase 0.25 becomes 0 and 0.2 becomes 0.95.
                    double shifted = phase + 1.0 - w;
                    shifted -= std::floor(shifted);
                    value -= PolyBlep(shifted, step);
                    break;
                }
                case OscillatorLayer::WaveEnum::Noise:
                    break;
            }
            sample += value * layer.gain;
            // The step stays under half a cycle, so one wrap is enough (and cheaper than floor).
            phases[l] += step;
            if (phases[l] >= 1.0) phases[l] -= 1.0;
        }
        // Filtering comes before the envelope, so the release also fades out the filter's ringing.
        if (filtered) sample = filter.Process(sample, in.filter.type);
        sample *= env * level;
        // A clip drops what runs past its end, while a loop carries it over to its start. `at`
        // grows by one per frame, so one subtraction is enough.
        if (at >= busFrames) {
            if (!wrap) break;
            at -= busFrames;
        }
        dry[2 * at] += sample * panL;
        dry[2 * at + 1] += sample * panR;
        // Sends are taken after envelope, level and pan, and add to the dry signal rather than
        // replace part of it.
        if (in.reverbSend > 0.0f) {
            reverbBus[2 * at] += sample * panL * in.reverbSend;
            reverbBus[2 * at + 1] += sample * panR * in.reverbSend;
        }
        if (in.delaySend > 0.0f) {
            delayBus[2 * at] += sample * panL * in.delaySend;
            delayBus[2 * at + 1] += sample * panR * in.delaySend;
        }
        ++at;
    }
}

// A plain Schroeder-Moorer reverb: damped combs in parallel, then allpasses, per channel with
// slightly different lengths for width.
class Reverb {
public:
    // Line lengths are given for 44100 Hz and scaled to the actual rate: 1116 becomes 1214 samples
    // at 48000. Channel 1 adds 23 to each length before scaling.
    Reverb(float sampleRate, float size, float damping, int channel) {
        static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr int kAllpasses[] = {556, 441, 341, 225};
        const float scale = sampleRate / 44100.0f;
        const int spread = channel * 23;
        for (int c : kCombs)
            _combs.push_back({std::vector<float>(static_cast<std::size_t>((c + spread) * scale)), 0, 0.0f});
        for (int a : kAllpasses)
            _allpasses.push_back(
                {std::vector<float>(static_cast<std::size_t>((a + spread) * scale)), 0, 0.0f});
        // Feedback runs from 0.7 to 0.98, always below 1 so that the tail dies away. Size 0.6
        // gives 0.868.
        _feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
        _damping = std::clamp(damping, 0.0f, 1.0f) * 0.4f;
    }
    float Process(float x) {
        float out = 0.0f;
        for (Line& c : _combs) {
            const float y = c.buffer[c.index];
            // A one-pole low-pass inside the feedback path: more damping makes the high
            // frequencies fade sooner than the low ones.
            c.state = y * (1.0f - _damping) + c.state * _damping;
            c.buffer[c.index] = x * 0.015f + c.state * _feedback;
            if (++c.index == c.buffer.size()) c.index = 0;
            out += y;
        }
        for (Line& a : _allpasses) {
            const float b = a.buffer[a.index];
            // The line has to take the incoming value before `out` is overwritten with this
            // stage's result, which feeds the next one.
            a.buffer[a.index] = out + b * 0.5f;
            if (++a.index == a.buffer.size()) a.index = 0;
            out = b - out;
        }
        return out;
    }

private:
    // A ring buffer whose size is its delay in samples. Only the combs use `state`.
    struct Line {
        std::vector<float> buffer;
        std::size_t index;
        float state;
    };
    std::vector<Line> _combs, _allpasses;
    float _feedback, _damping;
};

// Runs the reverb and the delay over the buses and adds them into `dry`. A loop first runs the
// effects over its last seconds, so that they start the loop in the state they end it in (what
// is older than that has died away), then over the whole loop.
void ApplyEffects(const SoundRecipe& r, std::vector<float>& dry, const std::vector<float>& reverbBus,
                  const std::vector<float>& delayBus, int64_t frames) {
    const float sampleRate = static_cast<float>(r.sampleRate);
    const int passes = r.loop ? 2 : 1;
    // Frames the warming pass of a loop starts at: 8 s before the end, where the reverb's tail is
    // below -180 dB and a repeat of the delay below -100 dB by the time the loop starts.
    const int64_t warmFrom =
        r.loop ? std::max<int64_t>(0, frames - static_cast<int64_t>(8.0f * sampleRate)) : 0;
    // An effect is skipped when nothing was sent to it, which saves its whole pass.
    bool anyReverb = std::any_of(reverbBus.begin(), reverbBus.end(), [](float v) { return v != 0.0f; });
    bool anyDelay = std::any_of(delayBus.begin(), delayBus.end(), [](float v) { return v != 0.0f; });
    if (anyReverb) {
        // Created outside the pass loop so that the state of the warming pass carries over into
        // the audible one.
        Reverb left(sampleRate, r.reverbSize, r.reverbDamping, 0),
            right(sampleRate, r.reverbSize, r.reverbDamping, 1);
        for (int pass = 0; pass < passes; ++pass)
            for (int64_t i = pass == passes - 1 ? 0 : warmFrom; i < frames; ++i) {
                const float l = left.Process(reverbBus[2 * i]);
                const float rr = right.Process(reverbBus[2 * i + 1]);
                if (pass == passes - 1) {
                    dry[2 * i] += l * r.reverbMix;
                    dry[2 * i + 1] += rr * r.reverbMix;
                }
            }
    }
    if (anyDelay) {
        // Ping-pong: each repeat crosses to the other side.
        const auto length = std::max<int64_t>(1, static_cast<int64_t>(r.delayTime * sampleRate));
        std::vector<float> lineL(static_cast<std::size_t>(length)), lineR(static_cast<std::size_t>(length));
        std::size_t at = 0;
        for (int pass = 0; pass < passes; ++pass)
            for (int64_t i = pass == passes - 1 ? 0 : warmFrom; i < frames; ++i) {
                // Both outputs are read before either line is written, as each side feeds on the
                // other's old value.
                const float outL = lineL[at], outR = lineR[at];
                lineL[at] = delayBus[2 * i] + outR * r.delayFeedback;
                lineR[at] = delayBus[2 * i + 1] + outL * r.delayFeedback;
                if (++at == lineL.size()) at = 0;
                // The warming pass only fills the lines. The direct sound is already in `dry`, so
                // only the repeats are added.
                if (pass == passes - 1) {
                    dry[2 * i] += outL;
                    dry[2 * i + 1] += outR;
                }
            }
    }
}

}  // namespace

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
// Zero has no logarithm, so silence reads as -200 dB.
float GainToDb(float gain) { return gain > 0.0f ? 20.0f * std::log10(gain) : -200.0f; }

std::vector<float> Render(const SoundRecipe& r) {
    const std::atomic<bool> never{false};
    return Render(r, never);
}

// Returns an empty vector when cancelled. The flag is read before each note and once before the
// effects, so a note or the effects already under way still run to their end.
std::vector<float> Render(const SoundRecipe& r, const std::atomic<bool>& cancelled) {
    // At least one frame, because a loop takes note starts modulo this count.
    const int64_t frames = std::max<int64_t>(r.Frames(), 1);
    std::vector<float> dry(static_cast<std::size_t>(frames) * 2, 0.0f);
    std::vector<float> reverbBus(dry.size(), 0.0f), delayBus(dry.size(), 0.0f);
    uint32_t seed = r.seed * 2654435761u;
    for (const NoteEvent& note : r.notes) {
        if (cancelled.load(std::memory_order_relaxed)) return {};
        auto it = r.instruments.find(note.instrument);
        if (it == r.instruments.end()) continue;
        // Each rendered note gets its own seed from its place in the list, so reordering notes
        // changes their noise. The unsigned arithmetic wraps by definition.
        seed = seed * 1664525u + 1013904223u;
        RenderNote(note, it->second, static_cast<float>(r.sampleRate), seed, dry, reverbBus, delayBus, frames,
                   r.loop);
    }
    if (cancelled.load(std::memory_order_relaxed)) return {};
    ApplyEffects(r, dry, reverbBus, delayBus, frames);

    std::vector<float> out;
    if (r.channels == 1) {
        // The factor √2 makes up for the centre pan: a sample s arrives as 0.707 s on both sides
        // and leaves as s again.
        out.resize(static_cast<std::size_t>(frames));
        for (int64_t i = 0; i < frames; ++i)
            out[i] = 0.5f * (dry[2 * i] + dry[2 * i + 1]) * std::numbers::sqrt2_v<float>;
    } else {
        out = std::move(dry);
    }
    if (!r.loop) {
        // Fades the last 1/200 s, 240 frames at 48000 Hz, counting back from the end so that the
        // final frame is exactly 0. A loop is left alone, since a fade would dip at its seam.
        const int64_t fade = std::min<int64_t>(frames, r.sampleRate / 200);
        for (int64_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            for (int c = 0; c < r.channels; ++c) out[(frames - 1 - i) * r.channels + c] *= g;
        }
    }
    const SoundFigures figures = Measure(out, r.channels);
    if (figures.peak > 0.0f) {
        float gain = DbToGain(r.peakDb) / figures.peak;
        // The smaller gain wins, so the loudness target cannot push the peak over its limit. With
        // peak 0.5 at -1 dB the gain is 1.78; with rms 0.2 at -18 dB it is 0.63, which is used.
        if (r.rmsDb && figures.rms > 0.0f) gain = std::min(gain, DbToGain(*r.rmsDb) / figures.rms);
        for (float& v : out) v *= gain;
    }
    return out;
}

// Peak and rms cover all channels together, while the steps compare frames within one channel.
// Empty input returns the default figures.
SoundFigures Measure(const std::vector<float>& samples, int channels) {
    SoundFigures f;
    if (samples.empty() || channels < 1) return f;
    double sum = 0.0;
    for (float v : samples) {
        f.peak = std::max(f.peak, std::fabs(v));
        // Summed in double, as a float total would lose small squares over millions of samples.
        sum += static_cast<double>(v) * v;
    }
    f.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (int c = 0; c < channels; ++c) {
        // Written as i + 1 < frames because frames - 1 would wrap around at zero frames.
        for (std::size_t i = 0; i + 1 < frames; ++i)
            f.largestStep = std::max(f.largestStep,
                                     std::fabs(samples[(i + 1) * channels + c] - samples[i * channels + c]));
        // The jump from the last frame to the first, which is heard when a loop repeats.
        if (frames > 0)
            f.seamStep = std::max(f.seamStep, std::fabs(samples[c] - samples[(frames - 1) * channels + c]));
    }
    return f;
}

}  // namespace platform::synth
