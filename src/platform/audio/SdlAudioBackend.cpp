/*
 * Plays queued stereo float through SDL. Open takes the audio subsystem and a device, and the
 * destructor gives both back in reverse order. The caller asks FramesWanted how much is missing,
 * then passes that many frames to Queue.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

namespace platform {

namespace {
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int sampleRate, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = nullptr;  // fed with SDL_QueueAudio
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        // Balances the SDL_InitSubSystem above, since no object exists whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so playback has to be started.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::FramesWanted(int latencyFrames) {
    if (_paused) return 0;
    // SDL counts bytes: 8000 queued bytes are 1000 frames, so a target of 2400 asks for 1400 more.
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(_device)) / kBytesPerFrame;
    return queued < latencyFrames ? latencyFrames - queued : 0;
}

void SdlAudioBackend::Queue(const float* interleavedStereo, int frames) {
    if (frames > 0) SDL_QueueAudio(_device, interleavedStereo, static_cast<Uint32>(frames * kBytesPerFrame));
}

void SdlAudioBackend::SetPaused(bool paused) {
    _paused = paused;
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

}  // namespace platform
