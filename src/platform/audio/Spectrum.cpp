/*
 * Computes a windowed magnitude spectrum with the real FFT of kiss_fftr. Compute weights the
 * samples into a buffer allocated once, transforms them and scales the result by the window's sum,
 * so levels stay comparable between windows.
 */
#include "platform/audio/Spectrum.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

float WindowValue(FFTWindowEnum window, int i, int n) {
    // Runs from 0 to 1 inclusive, which makes the window symmetric; n must be above 1.
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    switch (window) {
        case FFTWindowEnum::Rectangular:
            return 1.0f;
        case FFTWindowEnum::Triangle:
            return static_cast<float>(1.0 - std::fabs(2.0 * x - 1.0));
        case FFTWindowEnum::Hamming:
            return static_cast<float>(0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * x));
        case FFTWindowEnum::Blackman:
            return static_cast<float>(0.42 - 0.5 * std::cos(2.0 * std::numbers::pi * x) +
                                      0.08 * std::cos(4.0 * std::numbers::pi * x));
    }
    return 1.0f;
}

}  // namespace

// A real FFT of 2048 samples yields 1025 complex values, held here as 2050 floats. kiss_fftr needs
// an even size.
Spectrum::Spectrum(int size)
    : _size(size),
      _config(kiss_fftr_alloc(size, 0, nullptr, nullptr)),
      _input(static_cast<std::size_t>(size)),
      _output(static_cast<std::size_t>(size / 2 + 1) * 2) {}

Spectrum::~Spectrum() { kiss_fftr_free(_config); }

void Spectrum::Compute(std::span<const float> samples, FFTWindowEnum window, std::span<float> bins) {
    double windowSum = 0.0;
    for (int i = 0; i < _size; ++i) {
        const float w = WindowValue(window, i, _size);
        windowSum += w;
        _input[i] = i < static_cast<int>(samples.size()) ? samples[i] * w : 0.0f;
    }
    auto* out = reinterpret_cast<kiss_fft_cpx*>(_output.data());
    kiss_fftr(_config, _input.data(), out);
    // A full-scale sine centred on a bin under the rectangular window has magnitude 1024 for 2048
    // samples; times 2 / 2048 that reads 1.
    const float scale = windowSum > 0.0 ? static_cast<float>(2.0 / windowSum) : 0.0f;
    const std::size_t n = std::min(bins.size(), static_cast<std::size_t>(_size / 2));
    for (std::size_t k = 0; k < n; ++k) bins[k] = std::hypot(out[k].r, out[k].i) * scale;
    std::fill(bins.begin() + static_cast<std::ptrdiff_t>(n), bins.end(), 0.0f);
}

}  // namespace platform
