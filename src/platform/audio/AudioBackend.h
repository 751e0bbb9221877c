#pragma once

namespace platform {

/// Where the mixed sound goes: a device (SDL) or nowhere (the null back end of headless runs,
/// tests and tools). The audio module asks it once per frame how much to mix, hands it the
/// interleaved stereo float samples, and tells it when the application is paused. Main thread
/// only; a back end never calls game code.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Whether something listens: a device back end is fed every frame; without one the module
    /// mixes only what is read back from sources.
    virtual bool IsDevice() const = 0;
    /// Sample frames to mix now so that about `latencyFrames` stay queued ahead of the device.
    virtual int FramesWanted(int latencyFrames) = 0;
    virtual void Queue(const float* interleavedStereo, int frames) = 0;
    virtual void SetPaused(bool paused) = 0;
};

/// Nothing listens; nothing is queued.
class NullAudioBackend final : public AudioBackend {
public:
    bool IsDevice() const override { return false; }
    int FramesWanted(int) override { return 0; }
    void Queue(const float*, int) override {}
    void SetPaused(bool) override {}
};

}  // namespace platform
