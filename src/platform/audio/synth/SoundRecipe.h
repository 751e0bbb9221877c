#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::synth {

/// One oscillator of an instrument.
struct OscillatorLayer {
    enum class WaveEnum { Sine, Triangle, Square, Saw, Noise };
    WaveEnum wave = WaveEnum::Sine;
    float ratio = 1.0f;   // of the note's frequency
    float detune = 0.0f;  // cents
    float gain = 1.0f;
    float pulseWidth = 0.5f;  // square only
    // Frequency modulation by a sine at ratio × the note's frequency, its index decaying over
    // fmDecay seconds (0: constant).
    float fmRatio = 0.0f, fmIndex = 0.0f, fmDecay = 0.0f;
};

struct Envelope {
    float attack = 0.002f, decay = 0.1f, sustain = 1.0f, release = 0.05f;  // seconds, level 0..1
};

struct Filter {
    enum class TypeEnum { None, LowPass, HighPass, BandPass };
    TypeEnum type = TypeEnum::None;
    float cutoff = 20000.0f;   // Hz at the start of the note
    float cutoffEnd = 0.0f;    // Hz reached at the end of the note (0: stays)
    float envOctaves = 0.0f;   // octaves added at the envelope's peak
    float resonance = 0.707f;  // Q
};

/// A sound that notes play: oscillators through an envelope and a filter.
struct Instrument {
    std::vector<OscillatorLayer> layers;
    Envelope envelope;
    Filter filter;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    // Pitch: a jump of `dropSemitones` at the start that falls away over `dropTime` seconds
    // (drums), a linear sweep of `sweepSemitones` over `sweepTime` seconds, a vibrato.
    float dropSemitones = 0.0f, dropTime = 0.05f;
    float sweepSemitones = 0.0f, sweepTime = 0.0f;
    float vibratoRate = 0.0f, vibratoCents = 0.0f;
    float reverbSend = 0.0f, delaySend = 0.0f;
    std::string defaultNote = "C4";  // what a hit ("x") plays
};

struct NoteEvent {
    std::string instrument;
    double start = 0.0;     // seconds
    double duration = 0.1;  // seconds the note is held (its release follows)
    float frequency = 440.0f;
    float velocity = 1.0f;
};

/// A sound recipe: instruments and the notes they play, as a one-shot clip of a given length or
/// as a seamless loop, with a reverb and a delay and a level the result is scaled to.
struct SoundRecipe {
    std::string name;
    bool loop = false;
    int channels = 1;
    int sampleRate = 48000;
    double length = 1.0;         // seconds
    float peakDb = -1.0f;        // the loudest sample, dBFS
    std::optional<float> rmsDb;  // loudness aimed at, never past the peak
    float reverbMix = 1.0f, reverbSize = 0.6f, reverbDamping = 0.4f;
    float delayTime = 0.3f, delayFeedback = 0.35f;
    uint32_t seed = 1;
    std::map<std::string, Instrument> instruments;
    std::vector<NoteEvent> notes;

    int64_t Frames() const { return static_cast<int64_t>(length * sampleRate + 0.5); }

    struct ParseResult;
    /// Reads a recipe from its JSON text (see assets/Sounds/README.md for the format).
    static ParseResult Parse(std::string_view text, std::string name = {});
};

struct SoundRecipe::ParseResult {
    std::optional<SoundRecipe> recipe;
    std::string error;
};

/// Frequency in Hz of a note name such as "A4", "C#3" or "Eb5"; nullopt for anything else.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace platform::synth
