/*
 * Holds a sound's samples, given up front or made once by a render function on the calling thread
 * or a worker. Prepare starts the rendering a single time, RunRender fills the buffer, and the
 * ready flag then publishes it to readers.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int64_t frames)
    : _name(std::move(name)),
      _channels(std::clamp(channels, 1, 2)),
      _sampleRate(std::max(sampleRate, 1)),
      _frames(std::max<int64_t>(frames, 0)) {}

AudioClip::~AudioClip() {
    // The flag must be set before the join, so that a render function that polls it can return
    // early. The join is needed because destroying a joinable thread ends the program.
    _cancelled.store(true, std::memory_order_relaxed);
    if (_worker.joinable()) _worker.join();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples) {
    const int ch = std::clamp(channels, 1, 2);
    // Integer division drops an incomplete last frame: 5 stereo samples give 2 frames, and the
    // resize below keeps 4 samples.
    auto clip = std::make_shared<AudioClip>(std::move(name), ch, sampleRate,
                                            static_cast<int64_t>(samples.size()) / ch);
    samples.resize(static_cast<std::size_t>(clip->_frames) * ch);
    clip->_samples = std::move(samples);
    clip->_started = true;
    clip->_ready.store(true, std::memory_order_release);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate, int64_t frames,
                                               RenderFunction render, bool onWorkerThread) {
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, frames);
    clip->_render = std::move(render);
    clip->_onWorker = onWorkerThread;
    return clip;
}

void AudioClip::RunRender() {
    std::vector<float> samples = _render ? _render(_cancelled) : std::vector<float>();
    samples.resize(static_cast<std::size_t>(_frames) * _channels, 0.0f);
    _samples = std::move(samples);
    // Set last, with release order, so that a thread reading true also sees the filled buffer.
    _ready.store(true, std::memory_order_release);
}

void AudioClip::Prepare() {
    if (_started) return;
    _started = true;
    if (_onWorker)
        _worker = std::thread([this] { RunRender(); });
    else
        RunRender();
}

void AudioClip::WaitUntilReady() {
    Prepare();
    if (_worker.joinable()) _worker.join();
}

}  // namespace platform
