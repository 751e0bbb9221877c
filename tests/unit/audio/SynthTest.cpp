/*
 * Follows a sound from text to samples: note names become frequencies, SoundRecipe::Parse turns
 * JSON into either a recipe or an error text, and Render turns the recipe into samples that
 * Measure reduces to peak and step figures. The tests share no state. Where a recipe is rendered,
 * the parse result is asserted first, because the lines after it dereference the optional recipe.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth/SoundRecipe.h"
#include "platform/audio/synth/Synthesizer.h"

using namespace platform::synth;

TEST(SynthTest, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    };
    for (const Case& c : {Case{"A4", 440.0f}, Case{"A3", 220.0f}, Case{"C4", 261.626f}, Case{"C#4", 277.183f},
                          Case{"Db4", 277.183f}, Case{"B-1", 15.434f}, Case{"G9", 12543.85f}}) {
        auto f = NoteFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        // The tolerance is relative, a ten-thousandth of the expected pitch, so low and high notes
        // are held to the same musical accuracy: 0.044 Hz at A4 but about 1.25 Hz at G9.
        EXPECT_NEAR(*f, c.hz, c.hz * 1e-4f) << c.name;
    }
    // A name needs an upper-case letter from the scale and an octave, so "C#" and "Cb" fail for
    // lack of a number and "C44" for having too much of one.
    for (const char* bad : {"", "A", "H4", "C#", "C44", "c4", "Cb"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SynthTest, BadRecipesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"kind\": \"song\"}", "kind"},
        {"{\"length\": 1, \"notes\": [{\"i\": \"nobody\"}]}", "unknown instrument \"nobody\""},
        {"{\"length\": 1, \"instruments\": {\"a\": {}}, \"notes\": [{\"i\": \"a\", \"n\": \"Q3\"}]}",
         "unknown note \"Q3\""},
        {"{\"length\": 1, \"instruments\": {\"a\": {\"osc\": [{\"wave\": \"piano\"}]}}}", "unknown wave"},
        {"{\"instruments\": {\"a\": {}}, \"sections\": [{\"bars\": 1, \"play\": [\"p\"]}]}", "tempo"},
        {"{\"tempo\": 100, \"instruments\": {\"a\": {}}, \"sections\": [{\"bars\": 1, \"play\": [\"p\"]}]}",
         "unknown pattern \"p\""},
        {"{\"length\": -2}", "length"},
        {"{\"length\": 100000}", "length"},
    };
    for (const Case& c : cases) {
        auto parsed = SoundRecipe::Parse(c.text);
        EXPECT_FALSE(parsed.recipe) << c.text;
        // The reason is looked for as a substring, so the wording around it may change as long as
        // the offending key or name is still mentioned.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << " → " << parsed.error;
    }
}

// A small loop whose notes ring past its end and feed a long reverb and delay: what rings over
// comes in again at the start, so the seam is no jump.
TEST(SynthTest, LoopsAreSeamlessAndLevelsStayUnderTheirPeak) {
    const char* text = R"({
        "kind": "loop", "tempo": 150, "stepsPerBeat": 2, "level": {"peak": 0, "rms": -6},
        "reverb": {"mix": 1.0, "size": 0.9}, "delay": {"beats": 0.75, "feedback": 0.6},
        "instruments": {
            "saw": {"osc": [{"wave": "saw"}], "env": {"a": 0.01, "d": 0.3, "s": 0.6, "r": 0.8},
                    "filter": {"type": "lowpass", "cutoff": 3000, "q": 2}, "reverb": 0.5, "delay": 0.4},
            "hat": {"osc": [{"wave": "noise"}], "env": {"a": 0.001, "d": 0.05, "s": 0, "r": 0.05},
                    "filter": {"type": "highpass", "cutoff": 7000}}
        },
        "patterns": {"lead": {"i": "saw", "steps": "C4 . E4 - G4 . B4+D5 -"}, "hats": {"i": "hat", "steps": "x X"}},
        "sections": [{"bars": 2, "play": ["lead", "hats"]}]
    })";
    auto parsed = SoundRecipe::Parse(text);
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    // Two bars of four beats at 150 beats a minute: 8 * 60 / 150 = 3.2 seconds. The ringing tail
    // adds nothing to the length.
    EXPECT_NEAR(parsed.recipe->length, 2 * 4 * 60.0 / 150.0, 1e-9);
    const std::vector<float> samples = Render(*parsed.recipe);
    // The factor of two is the channel count: this loop renders in stereo, with one sample per
    // channel in each frame.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(parsed.recipe->Frames() * 2));
    const SoundFigures figures = Measure(samples, 2);
    EXPECT_LE(figures.peak, DbToGain(-1.0f) * 1.0001f);  // a recipe never asks past -1 dBFS
    // The lower bound shows that the level really was raised to the ceiling, since silence would
    // pass the upper one.
    EXPECT_GT(figures.peak, DbToGain(-1.5f));
    EXPECT_LE(figures.seamStep, figures.largestStep);
    EXPECT_GT(std::fabs(samples[0]), 0.0f);  // the tail came round to the start

    EXPECT_EQ(Render(*parsed.recipe), samples);  // the same samples on every run
}

TEST(SynthTest, ClipsScaleToTheirLevelAndEndSilent) {
    // The note is held until 0.15 s and its release of 0.5 s would run to 0.65 s, far past the 0.2
    // s clip, so the end has to cut it.
    const char* text = R"({
        "length": 0.2, "level": {"peak": -6},
        "instruments": {"blip": {"osc": [{"wave": "square", "width": 0.3}], "env": {"a": 0.001, "d": 0.1, "s": 0.8, "r": 0.5}}},
        "notes": [{"i": "blip", "t": 0.0, "n": "A5", "d": 0.15}]
    })";
    auto parsed = SoundRecipe::Parse(text);
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    const std::vector<float> samples = Render(*parsed.recipe);
    // 0.2 s at 48000 frames a second in one channel.
    ASSERT_EQ(samples.size(), 9600u);
    EXPECT_NEAR(GainToDb(Measure(samples, 1).peak), -6.0f, 0.01f);
    EXPECT_EQ(samples.back(), 0.0f);  // cut release ends in a fade, not a click
}
