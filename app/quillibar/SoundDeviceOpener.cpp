/*
 * Runs one device opening on a worker thread and hands its result over once, with a done flag
 * telling when it can be collected without waiting.
 */
#include "SoundDeviceOpener.h"

namespace game {

SoundDeviceOpener::~SoundDeviceOpener() {
    if (_thread.joinable()) _thread.join();
}

void SoundDeviceOpener::Start(int sampleRate) {
    if (_thread.joinable() || _taken) return;
    _thread = std::thread([this, sampleRate] {
        _opened.device = platform::SdlAudioBackend::Open(sampleRate, &_opened.error);
        _done.store(true, std::memory_order_release);
    });
}

std::optional<SoundDeviceOpener::Opened> SoundDeviceOpener::Take(bool wait) {
    if (_taken || !_thread.joinable()) return std::nullopt;
    if (!wait && !_done.load(std::memory_order_acquire)) return std::nullopt;
    // The join comes before the move, so the thread no longer touches `_opened`.
    _thread.join();
    _taken = true;
    return std::move(_opened);
}

}  // namespace game
