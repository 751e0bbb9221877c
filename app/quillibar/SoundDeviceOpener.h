#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/SdlAudioBackend.h"

namespace game {

/// Opens the sound device on a thread of its own, so that the window's first frame does not wait
/// for it: opening takes a tenth of a second on a quiet machine, and longer when the sound server
/// is slow or missing. Start it once SDL's video is up (the opening starts SDL's audio, which must
/// not race SDL's own start); the main thread takes the device when it is needed.
class SoundDeviceOpener {
public:
    struct Opened {
        std::unique_ptr<platform::SdlAudioBackend> device;  // null when none could be opened
        std::string error;                                  // why not, then
    };

    SoundDeviceOpener() = default;
    SoundDeviceOpener(const SoundDeviceOpener&) = delete;
    SoundDeviceOpener& operator=(const SoundDeviceOpener&) = delete;
    /// Waits for an opening still under way (and closes a device nobody took).
    ~SoundDeviceOpener();

    /// Starts opening the default device at `sampleRate`; once per opener.
    void Start(int sampleRate);
    /// What the opening came to, handed over once: nothing while it is under way (unless `wait`,
    /// which waits for it), after it was taken, or when it was never started.
    std::optional<Opened> Take(bool wait);

private:
    std::thread _thread;
    std::atomic<bool> _done{false};
    bool _taken = false;
    Opened _opened;  // written by the thread until `_done`, then by the main thread only
};

}  // namespace game
