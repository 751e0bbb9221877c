/*
 * Feeds mixed sound to a back end once per frame and serves reads of a source's recent output.
 * While the application runs, EndFrame either queues what a device asks for, mixes blocks without
 * a device, or only moves the voices along by real time. Reads copy from the source's ring, which
 * mixing keeps filled; when nothing is mixed per frame, the read itself renders the ring first.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend, Settings settings)
    : _settings(settings), _mixer(AudioMixer::Settings{.maxVoices = settings.maxVoices}) {
    SetBackend(std::move(backend));
    _block.resize(static_cast<std::size_t>(_mixer.MaxBlockFrames()) * 2);
    _recent.resize(AudioSource::kOutputFrames);
}

AudioModule::~AudioModule() = default;

AudioModule& AudioModule::Install(Application& app, std::unique_ptr<AudioBackend> backend) {
    if (AudioModule* installed = app.Module<AudioModule>()) {
        if (backend) installed->SetBackend(std::move(backend));
        return *installed;
    }
    AudioModule& module = app.InstallModule<AudioModule>(std::move(backend));
    // The callback holds a reference to the module, so its subscription is stored in the module
    // and reset in Quit.
    module._pauseSubscription = app.PauseEvent().Subscribe([&module](bool paused) {
        module._paused = paused;
        module._backend->SetPaused(paused);
    });
    return module;
}

AudioModule* AudioModule::Current() {
    Application* app = Application::CurrentOrNull();
    return app ? app->Module<AudioModule>() : nullptr;
}

// A null back end becomes a NullAudioBackend, so _backend can be used without a check, and a
// replacement takes over the current pause state.
void AudioModule::SetBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    _backend->SetPaused(_paused);
}

void AudioModule::MixFrames(int frames, bool toDevice) {
    while (frames > 0) {
        // Split to fit _block: with the default limit, 20000 frames go as 8192, 8192 and 3616, and
        // LastMix then covers only the final 3616.
        const int n = std::min(frames, _mixer.MaxBlockFrames());
        _mixer.Mix(_block.data(), n);
        if (toDevice) _backend->Queue(_block.data(), n);
        _lastMixFrames = n;
        frames -= n;
    }
}

void AudioModule::EndFrame() {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    const float dt = app->GetTime().unscaledDeltaTime;
    const auto due =
        static_cast<int64_t>(std::llround(app->GetTime().unscaledTime * AudioMixer::kSampleRate));
    if (_paused) {
        _clockFrames = due;  // a paused application's time is not played
        return;
    }
    if (_backend->IsDevice()) {
        // A few frames of sound stay queued, so a slow frame does not starve the device.
        const float ahead = std::clamp(3.0f * dt, _settings.latencySeconds, 0.15f);
        MixFrames(_backend->FramesWanted(static_cast<int>(ahead * AudioMixer::kSampleRate)), true);
        return;
    }
    // Counted from the application's real clock, so frames of any length add up exactly.
    if (_clockFrames < 0)
        _clockFrames = due - static_cast<int64_t>(std::llround(dt * AudioMixer::kSampleRate));
    // The difference of two rounded totals, so rounding errors do not pile up; a clock that has
    // not moved on gives 0, never a negative step.
    const int64_t frames = std::max<int64_t>(due - _clockFrames, 0);
    _clockFrames = due;
    if (_mixWithoutDevice)
        MixFrames(static_cast<int>(std::min<int64_t>(frames, 1 << 20)), false);
    else
        _mixer.Advance(frames);
}

void AudioModule::Quit() { _pauseSubscription.Reset(); }

void AudioModule::ReadOutput(AudioSource& source, std::span<float> samples) {
    const int n = std::min(static_cast<int>(samples.size()), AudioSource::kOutputFrames);
    const int mask = AudioSource::kOutputFrames - 1;
    if (!MixesEveryFrame()) {
        // Rendered once per frame, on the first read, into the ring laid out from index 0.
        const int frame = Application::CurrentOrNull() ? Application::Current().GetTime().frameCount : 0;
        // Further reads in the same frame reuse the ring, so voice changes made after the first
        // read show up in the next frame.
        if (source._recentFrame != frame) {
            if (_mixer.HasAudibleVoices(source))
                _mixer.RenderRecent(source, source._ring.data(), AudioSource::kOutputFrames);
            else if (!source._ringSilent)
                std::fill(source._ring.begin(), source._ring.end(), 0.0f);
            source._ringSilent = !_mixer.HasAudibleVoices(source);
            // With the write index at 0, the newest sample is the last of the ring: a read of 512
            // starts at index 1536.
            source._ringWrite = 0;
            source._recentFrame = frame;
        }
    }
    // The mask wraps a negative start too, which needs kOutputFrames to be a power of two.
    const int start = (source._ringWrite - n) & mask;
    for (int i = 0; i < n; ++i) samples[i] = source._ring[(start + i) & mask];
    std::fill(samples.begin() + n, samples.end(), 0.0f);
}

void AudioModule::ReadSpectrum(AudioSource& source, std::span<float> bins, FFTWindowEnum window) {
    ReadOutput(source, _recent);
    _spectrum.Compute(_recent, window, bins);
}

}  // namespace platform
