/*
 * Turns the JSON text of a recipe into instruments and one flat list of notes timed in seconds,
 * with frequencies in hertz. Parse reads the global settings first, then the instruments, then the
 * free notes and last the sections, because both kinds of notes look up instruments read before
 * them and sections also need the tempo. A section's patterns are split into tokens, and the
 * tokens become the same note events as the free notes. The helpers report problems through one
 * shared error string that Parse tests between stages, and a recipe is handed out only when no
 * stage failed.
 */
#include "platform/audio/synth/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform::synth {

namespace {

using Json = nlohmann::json;

// A missing key and a value of another type both give the fallback, so a number written as a
// string is ignored rather than reported.
float Num(const Json& object, const char* key, float fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

// Names match exactly, case included. An unknown name sets the error but still returns a usable
// wave, so the caller can finish the instrument and test the error once afterwards. A known name
// leaves an earlier message in place.
OscillatorLayer::WaveEnum ParseWave(const std::string& name, std::string& error) {
    using W = OscillatorLayer::WaveEnum;
    if (name == "sine") return W::Sine;
    if (name == "triangle") return W::Triangle;
    if (name == "square") return W::Square;
    if (name == "saw") return W::Saw;
    if (name == "noise") return W::Noise;
    error = "unknown wave \"" + name + "\"";
    return W::Sine;
}

// Works like ParseWave. A later unknown name overwrites an earlier message, so the last bad name
// is the one reported.
Filter::TypeEnum ParseFilterType(const std::string& name, std::string& error) {
    using F = Filter::TypeEnum;
    if (name == "none") return F::None;
    if (name == "lowpass") return F::LowPass;
    if (name == "highpass") return F::HighPass;
    if (name == "bandpass") return F::BandPass;
    error = "unknown filter \"" + name + "\"";
    return F::None;
}

// Starts from the defaults of Instrument and overwrites what the JSON gives. Only wave and filter
// names can set the error here.
Instrument ParseInstrument(const Json& j, std::string& error) {
    Instrument in;
    if (auto osc = j.find("osc"); osc != j.end() && osc->is_array()) {
        for (const Json& o : *osc) {
            OscillatorLayer layer;
            layer.wave = ParseWave(o.value("wave", std::string("sine")), error);
            layer.ratio = Num(o, "ratio", 1.0f);
            layer.detune = Num(o, "detune", 0.0f);
            layer.gain = Num(o, "gain", 1.0f);
            layer.pulseWidth = Num(o, "width", 0.5f);
            // An empty "fm" object already turns modulation on with ratio 1 and index 1. Without
            // the object the index stays 0, which makes the renderer skip modulation for the
            // layer.
            if (auto fm = o.find("fm"); fm != o.end() && fm->is_object()) {
                layer.fmRatio = Num(*fm, "ratio", 1.0f);
                layer.fmIndex = Num(*fm, "index", 1.0f);
                layer.fmDecay = Num(*fm, "decay", 0.0f);
            }
            in.layers.push_back(layer);
        }
    }
    // Without any "osc" entries the instrument still sounds, as a single sine at full gain.
    if (in.layers.empty()) in.layers.push_back({});
    if (auto e = j.find("env"); e != j.end() && e->is_object()) {
        in.envelope.attack = Num(*e, "a", in.envelope.attack);
        in.envelope.decay = Num(*e, "d", in.envelope.decay);
        in.envelope.sustain = Num(*e, "s", in.envelope.sustain);
        in.envelope.release = Num(*e, "r", in.envelope.release);
    }
    if (auto f = j.find("filter"); f != j.end() && f->is_object()) {
        // The presence of the object is enough to filter: a missing type reads as low-pass,
        // although the struct's own default is no filter.
        in.filter.type = ParseFilterType(f->value("type", std::string("lowpass")), error);
        in.filter.cutoff = Num(*f, "cutoff", in.filter.cutoff);
        in.filter.cutoffEnd = Num(*f, "cutoffEnd", 0.0f);
        in.filter.envOctaves = Num(*f, "env", 0.0f);
        in.filter.resonance = Num(*f, "q", in.filter.resonance);
    }
    in.gain = Num(j, "gain", 1.0f);
    in.pan = Num(j, "pan", 0.0f);
    if (auto d = j.find("drop"); d != j.end() && d->is_object()) {
        in.dropSemitones = Num(*d, "semitones", 0.0f);
        in.dropTime = Num(*d, "time", in.dropTime);
    }
    if (auto s = j.find("sweep"); s != j.end() && s->is_object()) {
        in.sweepSemitones = Num(*s, "semitones", 0.0f);
        // A time of 0 makes the renderer stretch the sweep over the whole held part of the note.
        in.sweepTime = Num(*s, "time", 0.0f);
    }
    if (auto v = j.find("vibrato"); v != j.end() && v->is_object()) {
        in.vibratoRate = Num(*v, "rate", 0.0f);
        in.vibratoCents = Num(*v, "cents", 0.0f);
    }
    in.reverbSend = Num(j, "reverb", 0.0f);
    in.delaySend = Num(j, "delay", 0.0f);
    // The name is not checked here. A bad one is reported when a note or a hit falls back to it.
    in.defaultNote = j.value("note", std::string("C4"));
    return in;
}

// One step of a pattern. Only a Notes token has frequencies, one per chord tone, and they share
// the velocity.
struct Token {
    enum class KindEnum { Rest, Hold, Notes };
    KindEnum kind = KindEnum::Rest;
    std::vector<float> frequencies;
    float velocity = 1.0f;
};

// Reads one word of a pattern: "." rests, "-" holds, anything else is note names joined by "+"
// with an optional velocity after a colon. "C4+E4:0.5" gives two frequencies at velocity 0.5. On
// false the token may be half filled and must be dropped.
bool ParseToken(const std::string& text, const Instrument& instrument, float transpose, Token& token,
                std::string& error) {
    if (text == ".") {
        token.kind = Token::KindEnum::Rest;
        return true;
    }
    if (text == "-") {
        token.kind = Token::KindEnum::Hold;
        return true;
    }
    token.kind = Token::KindEnum::Notes;
    std::string notes = text;
    token.velocity = 1.0f;
    // The velocity is cut off before the chord is split, so it applies to every tone. Text that is
    // not a number reads as 0, which makes the notes silent.
    if (auto colon = notes.find(':'); colon != std::string::npos) {
        token.velocity = std::strtof(notes.c_str() + colon + 1, nullptr);
        notes.resize(colon);
    }
    // Semitones become a frequency factor: 12 gives 2 and -12 gives 0.5.
    const float shift = std::pow(2.0f, transpose / 12.0f);
    std::stringstream parts(notes);
    std::string part;
    while (std::getline(parts, part, '+')) {
        std::string name = part;
        // Both hits play the default note, "X" at the given velocity and "x" at 0.7 of it, so
        // "x:0.5" ends up at 0.35.
        if (part == "x" || part == "X") {
            name = instrument.defaultNote;
            if (part == "x") token.velocity *= 0.7f;
        }
        auto f = NoteFrequency(name);
        if (!f) {
            error = "unknown note \"" + part + "\"";
            return false;
        }
        token.frequencies.push_back(*f * shift);
    }
    return true;
}

}  // namespace

// The letter gives semitones above C, since octave numbers change at C, and an accidental moves
// them by one. "A4" becomes 12 * 5 + 9 = 69 and so 440 Hz. "Cb4" becomes 12 * 5 - 1 = 59, the same
// as "B3".
std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Stops a name such as "C#", which ends after its accidental, before the next character is
    // read.
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one digit may remain, so "C10" and "C4x" are refused. The length test comes first so
    // that a lone minus, as in "C-", does not lead to a read past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    octave = (name[i] - '0') * (negative ? -1 : 1);
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

SoundRecipe::ParseResult SoundRecipe::Parse(std::string_view text, std::string name) {
    ParseResult result;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    SoundRecipe r;
    r.name = std::move(name);
    std::string error;
    const std::string kind = j.value("kind", std::string("clip"));
    if (kind != "clip" && kind != "loop") {
        result.error = "kind must be \"clip\" or \"loop\"";
        return result;
    }
    r.loop = kind == "loop";
    // Loops default to stereo and clips to mono. Any number other than 2 means mono.
    r.channels = j.value("channels", r.loop ? 2 : 1) == 2 ? 2 : 1;
    r.seed = j.value("seed", 1u);
    if (auto level = j.find("level"); level != j.end() && level->is_object()) {
        // Caps the peak at -1 dB: a recipe asking for 0 gets -1, one asking for -6 keeps it.
        r.peakDb = std::min(Num(*level, "peak", r.peakDb), -1.0f);
        // Left unset without the key, and the renderer then scales by the peak alone.
        if (level->contains("rms")) r.rmsDb = Num(*level, "rms", -18.0f);
    }
    if (auto rv = j.find("reverb"); rv != j.end() && rv->is_object()) {
        r.reverbMix = Num(*rv, "mix", r.reverbMix);
        r.reverbSize = Num(*rv, "size", r.reverbSize);
        r.reverbDamping = Num(*rv, "damping", r.reverbDamping);
    }
    const float tempo = Num(j, "tempo", 0.0f);
    const int stepsPerBeat = j.value("stepsPerBeat", 4);
    const int beatsPerBar = j.value("beatsPerBar", 4);
    // At tempo 120 with 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 s. Without a tempo it
    // is 0, which the sections refuse further down.
    const double stepSeconds = tempo > 0.0f ? 60.0 / tempo / stepsPerBeat : 0.0;
    if (auto d = j.find("delay"); d != j.end() && d->is_object()) {
        // A delay in beats needs a tempo: 0.75 beats at 120 are 0.375 s. Without one, "time" in
        // seconds applies even if "beats" is given.
        r.delayTime = d->contains("beats") && tempo > 0.0f ? Num(*d, "beats", 0.75f) * 60.0f / tempo
                                                           : Num(*d, "time", r.delayTime);
        // Feedback held below 1 makes each repeat quieter than the one before.
        r.delayFeedback = std::clamp(Num(*d, "feedback", r.delayFeedback), 0.0f, 0.9f);
    }

    if (auto ins = j.find("instruments"); ins != j.end() && ins->is_object())
        for (auto it = ins->begin(); it != ins->end(); ++it)
            r.instruments[it.key()] = ParseInstrument(*it, error);
    if (!error.empty()) {
        result.error = error;
        return result;
    }
    // Has to run before the map is indexed with an id, because operator[] would silently add a
    // default instrument under an unknown name.
    auto knownInstrument = [&](const std::string& id) {
        if (!r.instruments.count(id)) error = "unknown instrument \"" + id + "\"";
        return error.empty();
    };

    // Free notes are timed in seconds and need no tempo. The first bad one ends the loop, and the
    // error then keeps the sections from being read.
    if (auto notes = j.find("notes"); notes != j.end() && notes->is_array())
        for (const Json& n : *notes) {
            NoteEvent e;
            e.instrument = n.value("i", std::string());
            if (!knownInstrument(e.instrument)) break;
            e.start = n.value("t", 0.0);
            e.duration = n.value("d", 0.1);
            e.velocity = Num(n, "v", 1.0f);
            const std::string note = n.value("n", r.instruments[e.instrument].defaultNote);
            auto f = NoteFrequency(note);
            if (!f) {
                error = "unknown note \"" + note + "\"";
                break;
            }
            e.frequency = *f;
            r.notes.push_back(e);
        }

    double sectionsEnd = 0.0;
    if (auto sections = j.find("sections"); error.empty() && sections != j.end() && sections->is_array()) {
        if (stepSeconds <= 0.0) {
            result.error = "sections need a tempo";
            return result;
        }
        const Json patterns = j.value("patterns", Json::object());
        int barAt = 0;
        for (const Json& section : *sections) {
            const int bars = section.value("bars", 1);
            // Patterns of a section start together and fill all its steps: 2 bars of 4 beats with
            // 4 steps each make 32.
            const int sectionSteps = bars * beatsPerBar * stepsPerBeat;
            const int firstStep = barAt * beatsPerBar * stepsPerBeat;
            for (const Json& id : section.value("play", Json::array())) {
                const std::string patternName = id.is_string() ? id.get<std::string>() : std::string();
                auto p = patterns.find(patternName);
                if (p == patterns.end()) {
                    error = "unknown pattern \"" + patternName + "\"";
                    break;
                }
                const std::string instrumentId = p->value("i", std::string());
                if (!knownInstrument(instrumentId)) break;
                const Instrument& instrument = r.instruments[instrumentId];
                // Each token lasts `div` steps: a note is held over them, a rest stays a rest.
                const int div = std::clamp(p->value("div", 1), 1, 64);
                std::vector<Token> tokens;
                std::stringstream words(p->value("steps", std::string()));
                std::string word;
                while (error.empty() && words >> word) {
                    // Bar lines only help the reader and take up no step.
                    if (word == "|") continue;
                    Token token;
                    if (!ParseToken(word, instrument, Num(*p, "transpose", 0.0f), token, error)) break;
                    tokens.push_back(token);
                    // With div 2, "C4 - ." becomes a note, three holds and two rests.
                    Token filler;
                    filler.kind =
                        token.kind == Token::KindEnum::Rest ? Token::KindEnum::Rest : Token::KindEnum::Hold;
                    for (int k = 1; k < div; ++k) tokens.push_back(filler);
                }
                if (!error.empty() || tokens.empty()) break;
                const float gate = Num(*p, "gate", 0.9f);
                const float velocity = Num(*p, "velocity", 1.0f);
                const int n = static_cast<int>(tokens.size());
                // The pattern repeats until the section is full and is cut off at its end. A hold
                // with no note before it is passed over as silence.
                for (int s = 0; s < sectionSteps; ++s) {
                    const Token& t = tokens[s % n];
                    if (t.kind != Token::KindEnum::Notes) continue;
                    // Counts the holds after the note, running on into the next repeat of the
                    // pattern but not past the section.
                    int held = 1;
                    while (s + held < sectionSteps && tokens[(s + held) % n].kind == Token::KindEnum::Hold)
                        ++held;
                    // The gate shortens only the last held step: three steps of 0.125 s with gate
                    // 0.9 last 2.9 * 0.125 = 0.3625 s.
                    for (float f : t.frequencies)
                        r.notes.push_back({instrumentId, (firstStep + s) * stepSeconds,
                                           (held - 1 + gate) * stepSeconds, f, t.velocity * velocity});
                }
            }
            if (!error.empty()) break;
            barAt += bars;
        }
        sectionsEnd = barAt * beatsPerBar * stepsPerBeat * stepSeconds;
    }
    if (!error.empty()) {
        result.error = error;
        return result;
    }
    // An explicit length wins over the sections' end. A recipe with neither gets 0 and is refused
    // below.
    r.length = j.contains("length") ? j.value("length", 1.0) : sectionsEnd;
    // The negated comparison also refuses a NaN. The upper limit bounds the buffers the renderer
    // allocates from the length.
    if (!(r.length > 0.0) || r.length > 600.0) {
        result.error = "length must be between 0 and 600 seconds";
        return result;
    }
    result.recipe = std::move(r);
    return result;
}

}  // namespace platform::synth
