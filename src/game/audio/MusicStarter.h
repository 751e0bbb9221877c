#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

/// Chooses the music of its scene before its first frame: one of its candidate tracks at random
/// (from the cosmetic random stream), faded to through the music manager, unless asked to keep
/// a candidate that already plays or waits. An empty candidate list logs once and plays nothing.
class MusicStarter : public platform::Component {
public:
    struct Settings {
        std::vector<std::shared_ptr<platform::AudioClip>> musicAudioClips;
        float volume = 0.0f;
        bool loop = true;
        bool randomStartPosition = true;
        bool startOnlyIfNotAlreadyPlaying = false;
    };

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }

    void Start() override;

private:
    Settings _settings;
};

}  // namespace game
