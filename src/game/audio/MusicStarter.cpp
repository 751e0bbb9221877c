/*
 * Decides at the start of a scene whether the present music may stay, and otherwise draws one
 * candidate for the music manager to fade to.
 */
#include "game/audio/MusicStarter.h"

#include <algorithm>

#include "game/audio/MusicManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

void MusicStarter::Start() {
    MusicManager* music = MusicManager::Instance();
    if (!music) return;
    const auto& clips = _settings.musicAudioClips;
    if (_settings.startOnlyIfNotAlreadyPlaying) {
        // A next clip, when there is one, counts instead of the current one, so a candidate about
        // to be replaced does not hold back the start.
        const auto& playing =
            music->NextMusicAudioClip() ? music->NextMusicAudioClip() : music->CurrentMusicAudioClip();
        if (playing && std::find(clips.begin(), clips.end(), playing) != clips.end()) return;
    }
    if (clips.empty()) {
        platform::Log::Warning("[MusicStarter] " + GetGameObject().Name() + " has no music to start");
        return;
    }
    const int index = platform::CosmeticRandom::Range(0, static_cast<int>(clips.size()));
    if (!clips[index]) return;
    music->FadeToMusic(clips[index], _settings.volume, _settings.loop, _settings.randomStartPosition);
}

}  // namespace game
