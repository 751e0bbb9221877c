#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

/// A sound: float PCM, mono or stereo, interleaved, at a sample rate of its own.
///
/// A clip may be deferred: its length is known at once, its samples are made by a render
/// function on first need (`Prepare`), either at once on the calling thread or on a worker
/// thread for long clips (music). Until the samples exist the clip reads as silence; voices
/// playing it still advance, so a track that becomes ready late comes in at the right place.
/// Shared by the sources that play it; every member except `Prepare` and `IsReady` is
/// main-thread only.
class AudioClip {
public:
    /// Returns interleaved samples; fewer than frames × channels are padded with silence. It may
    /// give up early (returning anything) once `cancelled` reads true: the clip is going away.
    using RenderFunction = std::function<std::vector<float>(const std::atomic<bool>& cancelled)>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples);
    static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int sampleRate, int64_t frames,
                                               RenderFunction render, bool onWorkerThread);

    AudioClip(std::string name, int channels, int sampleRate, int64_t frames);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    /// Asks a worker that is still rendering to give up, and waits for it.
    ~AudioClip();

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _sampleRate; }
    int64_t Frames() const { return _frames; }
    /// Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(_frames) / _sampleRate); }

    /// Starts making the samples when that has not started yet. Cheap once started.
    void Prepare();
    /// Prepares and waits until the samples exist.
    void WaitUntilReady();
    bool IsReady() const { return _ready.load(std::memory_order_acquire); }
    /// Prepared but not ready yet.
    bool IsPreparing() const { return _started && !IsReady(); }
    /// The interleaved samples (frames × channels), or null while not ready.
    const float* Data() const { return IsReady() ? _samples.data() : nullptr; }

private:
    void RunRender();

    std::string _name;
    int _channels;
    int _sampleRate;
    int64_t _frames;
    std::vector<float> _samples;
    RenderFunction _render;
    bool _onWorker = false;
    bool _started = false;
    std::atomic<bool> _ready{false};
    std::atomic<bool> _cancelled{false};
    std::thread _worker;
};

}  // namespace platform
