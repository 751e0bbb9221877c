#pragma once

#include <span>
#include <string>

namespace platform::synth {

/// Writes interleaved float samples as a 16-bit PCM WAV file (atomically). Empty on success,
/// else the reason.
std::string WriteWav(const std::string& path, std::span<const float> samples, int channels, int sampleRate);

}  // namespace platform::synth
