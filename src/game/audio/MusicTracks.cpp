/*
 * Builds starter settings from the music asset: the menu or environment picks the field names and
 * FromData reads them. The menus have their own volume field, while the environments share one.
 */
#include "game/audio/MusicTracks.h"

#include "game/audio/SoundData.h"

namespace game {

namespace {

MusicStarter::Settings FromData(const char* clipsField, const char* volumeField) {
    MusicStarter::Settings settings;
    settings.startOnlyIfNotAlreadyPlaying = true;
    // Without the asset the clip list stays empty, and the starter plays nothing.
    if (auto data = SoundData::Load(MusicTracks::kMusicDataFileName)) {
        settings.musicAudioClips = data->Clips(clipsField);
        settings.volume = data->Number(volumeField, 1.0f);
    }
    return settings;
}

}  // namespace

MusicStarter::Settings MusicTracks::ForMenus() { return FromData("menuMusicAudioClips", "menuMusicVolume"); }

MusicStarter::Settings MusicTracks::ForEnvironment(EnvironmentManager::EnvironmentTypeEnum environment) {
    using E = EnvironmentManager::EnvironmentTypeEnum;
    switch (environment) {
        case E::Jungle:
            return FromData("JungleMusicAudioClips", "levelMusicVolume");
        case E::Halloween:
            return FromData("HalloweenMusicAudioClips", "levelMusicVolume");
        case E::Tavrin:
            return FromData("TavrinMusicAudioClips", "levelMusicVolume");
        // Leaves the switch for the return below, which also serves a value outside the listed
        // ones.
        case E::Ocean:
            break;
    }
    return FromData("OceanMusicAudioClips", "levelMusicVolume");
}

}  // namespace game
