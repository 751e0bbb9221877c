#pragma once

#include "game/audio/MusicStarter.h"
#include "game/flow/EnvironmentManager.h"

namespace game {

/// The music of the menus and of each environment, as the data asset "Sounds/MusicData" lists
/// it: what a scene's `MusicStarter` starts. Each keeps a candidate that already plays, so
/// deaths and restarts of a level do not restart its music.
class MusicTracks {
public:
    static constexpr const char* kMusicDataFileName = "Sounds/MusicData";

    MusicTracks() = delete;
    static MusicStarter::Settings ForMenus();
    static MusicStarter::Settings ForEnvironment(EnvironmentManager::EnvironmentTypeEnum environment);
};

}  // namespace game
