// quillibar-sound: renders a sound recipe to a WAV file for listening, and prints its figures.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/Spectrum.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/audio/synth/Synthesizer.h"
#include "platform/audio/synth/WavFile.h"

namespace {

// Goes to standard output with status 0 when asked for, and to standard error after the complaint
// when the arguments are wrong.
constexpr const char* kUsage =
    "usage: quillibar-sound RECIPE OUT.wav\n"
    "Renders the sound recipe RECIPE (a .json file, see assets/Sounds/README.md) to a 16-bit WAV\n"
    "file and prints its length, peak, RMS and, for a loop, the jump at its seam, then how its\n"
    "power spreads over octave bands.\n";

// Share of the power in each octave band, over blocks of the mono mix.
void PrintBands(const std::vector<float>& samples, int channels, int sampleRate) {
    // The block length sets how fine the bands can be: at 48000 Hz the bins lie 48000 / 2048 =
    // 23.4 Hz apart, so the lowest band, 20 to 125 Hz, rests on five bins.
    constexpr int kSize = 2048;
    platform::Spectrum spectrum(kSize);
    std::vector<float> block(kSize), bins(kSize / 2);
    // Nine edges bound eight bands. A band includes its lower edge and not its upper one, so a bin
    // at exactly 500 Hz counts once, in 500-1000.
    static constexpr float kEdges[] = {20, 125, 250, 500, 1000, 2000, 4000, 8000, 24000};
    constexpr int kBands = 8;
    double power[kBands] = {};
    const std::size_t frames = samples.size() / channels;
    // Only whole blocks are measured. A tail shorter than 2048 frames is left out, and a sound
    // shorter than one block prints no bands at all.
    for (std::size_t start = 0; start + kSize <= frames; start += kSize) {
        for (int i = 0; i < kSize; ++i) {
            float v = 0.0f;
            for (int c = 0; c < channels; ++c) v += samples[(start + i) * channels + c];
            block[i] = v / static_cast<float>(channels);
        }
        spectrum.Compute(block, platform::FFTWindowEnum::Hamming, bins);
        // Bin 0 is skipped because it holds the constant offset and not a tone. Bin 43 at 48000 Hz
        // is 1007.8 Hz and adds its square to the 1000-2000 band.
        for (int k = 1; k < kSize / 2; ++k) {
            const float hz = static_cast<float>(k) * sampleRate / kSize;
            for (int b = 0; b < kBands; ++b)
                if (hz >= kEdges[b] && hz < kEdges[b + 1]) power[b] += static_cast<double>(bins[k]) * bins[k];
        }
    }
    double total = 0.0;
    for (double p : power) total += p;
    // Silence, or a sound without a whole block, would divide by zero below. The shares are of the
    // power inside the bands, so they add up to 100 apart from rounding.
    if (total <= 0.0) return;
    std::printf("bands (Hz, %% of power):");
    for (int b = 0; b < kBands; ++b)
        std::printf(" %g-%g %.1f", kEdges[b], kEdges[b + 1], 100.0 * power[b] / total);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "quillibar-sound: expected a recipe and an output file\n%s", kUsage);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "quillibar-sound: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string name = argv[1];
    // Without a slash `find_last_of` gives `npos`, and adding 1 wraps to 0, which keeps the whole
    // name; "a/b.json" becomes "b.json".
    name = name.substr(name.find_last_of('/') + 1);
    auto parsed = platform::synth::SoundRecipe::Parse(text.str(), name);
    if (!parsed.recipe) {
        std::fprintf(stderr, "quillibar-sound: %s: %s\n", argv[1], parsed.error.c_str());
        return 2;
    }
    const auto& recipe = *parsed.recipe;
    const std::vector<float> samples = platform::synth::Render(recipe);
    // The writer returns an error text, empty on success. A failed write exits with 1, while
    // unusable input above exits with 2.
    if (std::string error = platform::synth::WriteWav(argv[2], samples, recipe.channels, recipe.sampleRate);
        !error.empty()) {
        std::fprintf(stderr, "quillibar-sound: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    // Measured on the rendered floats and not on the 16-bit file, so the rounding to 16 bits is
    // not in the figures.
    const auto figures = platform::synth::Measure(samples, recipe.channels);
    std::printf("%s: %.3f s, %d channel%s, peak %.2f dBFS, RMS %.2f dBFS", name.c_str(), recipe.length,
                recipe.channels, recipe.channels == 1 ? "" : "s", platform::synth::GainToDb(figures.peak),
                platform::synth::GainToDb(figures.rms));
    if (recipe.loop)
        std::printf(", seam step %.5f (largest step inside %.5f)", figures.seamStep, figures.largestStep);
    std::printf("\n");
    PrintBands(samples, recipe.channels, recipe.sampleRate);
    return 0;
}
