/*
 * Builds a whole WAV file in memory, 44 header bytes and then the samples as 16-bit integers, and
 * hands it to AtomicFile::WriteText in one piece.
 */
#include "platform/audio/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/storage/AtomicFile.h"

namespace platform::synth {

namespace {
void Put16(std::string& out, uint16_t v) {
    // Low byte first, as WAV wants, whatever the byte order of the machine.
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

std::string WriteWav(const std::string& path, std::span<const float> samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field: the 44 header bytes less the 8 written up to here, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : samples) {
        // Clamped before scaling, since a louder sample would not fit 16 bits: 1.5 becomes 32767
        // and -1.0 becomes -32767.
        const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<uint16_t>(s));
    }
    const auto result = AtomicFile::WriteText(path, out);
    return result.ok ? std::string() : result.error;
}

}  // namespace platform::synth
