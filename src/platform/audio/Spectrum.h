#pragma once

#include <span>
#include <vector>

#include "platform/audio/AudioSource.h"

struct kiss_fftr_state;

namespace platform {

/// The magnitude spectrum of a block of samples through KissFFT's real transform, with the
/// analysis window chosen per call. Holds its buffers, so taking a spectrum allocates nothing.
class Spectrum {
public:
    explicit Spectrum(int size);
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    int Size() const { return _size; }
    /// `samples` holds `Size()` values; `bins` gets up to `Size()` / 2 magnitudes, scaled by
    /// 2 / (sum of the window) so that a sine of amplitude a reads about a in its bin.
    void Compute(std::span<const float> samples, FFTWindowEnum window, std::span<float> bins);

private:
    int _size;
    kiss_fftr_state* _config = nullptr;
    std::vector<float> _input;
    std::vector<float> _output;  // interleaved complex, size / 2 + 1 pairs
};

}  // namespace platform
