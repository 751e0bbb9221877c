#pragma once

#include <atomic>
#include <vector>

#include "platform/audio/synth/SoundRecipe.h"

namespace platform::synth {

/// Renders a recipe to interleaved float samples (recipe.Frames() × recipe.channels), the same
/// samples on every run. Notes sound through their instrument's oscillators, envelope and filter,
/// then through the shared reverb and delay, and the whole is scaled to the recipe's level.
///
/// A loop is rendered on a circle: what sounds past the end (note tails, the reverb and delay)
/// comes in again at the start, and the effects run over the loop twice so their state where the
/// loop starts is the one it ends with. So the last sample leads into the first as smoothly as
/// any two neighbours inside. A clip ends with a fade of a few milliseconds.
std::vector<float> Render(const SoundRecipe& recipe);
/// The same, giving up between notes (with whatever it has) once `cancelled` reads true.
std::vector<float> Render(const SoundRecipe& recipe, const std::atomic<bool>& cancelled);

/// Figures of rendered sound, per channel-interleaved buffer.
struct SoundFigures {
    float peak = 0.0f;         // largest |sample|
    float rms = 0.0f;          // over every sample
    float largestStep = 0.0f;  // largest |x[i+1] − x[i]| within a channel
    float seamStep = 0.0f;     // |first − last| within a channel (the jump where a loop wraps)
};
SoundFigures Measure(const std::vector<float>& samples, int channels);

float DbToGain(float db);
float GainToDb(float gain);

}  // namespace platform::synth
