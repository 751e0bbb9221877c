#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Spectrum.h"
#include "platform/core/Application.h"

namespace platform {

class AudioSource;

/// The sound of one application: the mixer, its back end and the spectrum analyser.
///
/// Runs on the main thread after the end-of-frame work. With a device back end it mixes what
/// keeps a few frames' worth of sound queued ahead of the device (`SetLatency`), and nothing
/// while the application is paused. With the null back end nothing listens: voices only advance
/// by the frame's real time, and a source's output is rendered when it is read (its recent
/// window, from the current state of its voices), so headless runs pay nothing for sound that
/// nobody reads. Allocation-free per frame.
class AudioModule : public ApplicationModule {
public:
    struct Settings {
        int maxVoices = 32;
        float latencySeconds = 0.05f;
    };

    explicit AudioModule(std::unique_ptr<AudioBackend> backend = nullptr)
        : AudioModule(std::move(backend), Settings()) {}
    AudioModule(std::unique_ptr<AudioBackend> backend, Settings settings);
    ~AudioModule() override;

    /// Installs the module on `app` (once; later calls return the installed one, replacing its
    /// back end when one is given).
    static AudioModule& Install(Application& app, std::unique_ptr<AudioBackend> backend = nullptr);
    /// The module of the current application, or null.
    static AudioModule* Current();

    AudioBackend& Backend() { return *_backend; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioMixer& Mixer() { return _mixer; }
    void SetLatency(float seconds) { _settings.latencySeconds = seconds; }

    /// Mixes every frame even without a device (for measuring the mixer); the mixed block is
    /// then readable through `LastMix`.
    void SetMixWithoutDevice(bool mix) { _mixWithoutDevice = mix; }
    bool MixesEveryFrame() const { return _backend->IsDevice() || _mixWithoutDevice; }
    /// The last mixed block (interleaved stereo) when mixing every frame.
    std::span<const float> LastMix() const {
        return {_block.data(), static_cast<std::size_t>(2 * _lastMixFrames)};
    }

    void EndFrame() override;
    void Quit() override;

    /// A source's recent output (see `AudioSource::GetOutputData`).
    void ReadOutput(AudioSource& source, std::span<float> samples);
    void ReadSpectrum(AudioSource& source, std::span<float> bins, FFTWindowEnum window);

private:
    void MixFrames(int frames, bool toDevice);

    std::unique_ptr<AudioBackend> _backend;
    Settings _settings;
    AudioMixer _mixer;
    Spectrum _spectrum{AudioSource::kOutputFrames};
    std::vector<float> _block;
    std::vector<float> _recent;
    int _lastMixFrames = 0;
    int64_t _clockFrames = -1;  // real time already mixed or advanced, in frames
    bool _mixWithoutDevice = false;
    bool _paused = false;
    EventSubscription _pauseSubscription;
};

}  // namespace platform
