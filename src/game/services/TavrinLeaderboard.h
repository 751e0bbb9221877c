#pragma once

#include <cstdint>
#include <string>

namespace game {

/// One leaderboard of the game with its identifier on each store, as authored in TavrinConfig,
/// and its locally kept best score (a stored-settings int under `GetLocalLeaderboardId`).
struct TavrinLeaderboard {
    std::string localIdentifier;   ///< the game's own name (what a level's catalogue entry names)
    std::string appleIdentifier;   ///< id on the Apple service
    std::string googleIdentifier;  ///< id on Google Play Games Services
    std::string steamIdentifier;   ///< id on a desktop store (carried, unused)

    bool hasLoadedLocalScore = false;
    int64_t remoteScore = 0;  ///< set by callers together with `hasLoadedRemoteScore`
    bool hasLoadedRemoteScore = false;

    /// "Tavrin.TavrinSocial.LocalLeaderboards." + localIdentifier.
    std::string GetLocalLeaderboardId() const;
    /// Read from stored settings on first use, then from memory.
    int64_t localScore();
    /// Keeps the value in memory and stores its low 32 bits.
    void setLocalScore(int64_t value);
    /// Reads the stored value again.
    int64_t LoadLocalScoreFromDisk();
    /// The larger of the local and remote scores, compared in single precision, truncated.
    int64_t score();

    /// The score in memory; read and written through `localScore` (public so that the record
    /// stays an aggregate that the configuration builds field by field).
    int64_t _localScore = 0;
};

}  // namespace game
