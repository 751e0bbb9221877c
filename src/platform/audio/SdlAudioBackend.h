#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

/// The default output device through SDL, opened without a callback: the main thread queues what
/// it mixed with `SDL_QueueAudio`, so no game code or mixer state is touched from SDL's thread.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the default device at `sampleRate` in stereo float (SDL converts when the device
    /// wants another format). Null with `error` set when no device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(int sampleRate, std::string* error = nullptr);
    ~SdlAudioBackend() override;

    bool IsDevice() const override { return true; }
    int FramesWanted(int latencyFrames) override;
    void Queue(const float* interleavedStereo, int frames) override;
    void SetPaused(bool paused) override;

private:
    explicit SdlAudioBackend(uint32_t device) : _device(device) {}
    uint32_t _device;
    bool _paused = false;
};

}  // namespace platform
