/*
 * Keeps a local score in memory over a stored-settings integer and answers with the larger of it
 * and the remote score.
 */
#include "game/services/TavrinLeaderboard.h"

#include "platform/storage/StoredSettings.h"

namespace game {

std::string TavrinLeaderboard::GetLocalLeaderboardId() const {
    return "Tavrin.TavrinSocial.LocalLeaderboards." + localIdentifier;
}

int64_t TavrinLeaderboard::localScore() {
    if (!hasLoadedLocalScore) {
        hasLoadedLocalScore = true;
        _localScore = platform::StoredSettings::GetInt(GetLocalLeaderboardId(), 0);
    }
    return _localScore;
}

void TavrinLeaderboard::setLocalScore(int64_t value) {
    _localScore = value;
    // The setting is 32 bits wide: 4294967301 stays whole in memory but is stored as 5.
    platform::StoredSettings::SetInt(GetLocalLeaderboardId(),
                                     static_cast<int32_t>(static_cast<uint32_t>(value)));
    platform::StoredSettings::Save();
}

int64_t TavrinLeaderboard::LoadLocalScoreFromDisk() {
    _localScore = platform::StoredSettings::GetInt(GetLocalLeaderboardId(), 0);
    return _localScore;
}

int64_t TavrinLeaderboard::score() {
    // A float holds every whole number exactly only up to 2^24, so local 16777217 against remote 0
    // gives 16777216.
    const float local = static_cast<float>(localScore());
    const float remote = static_cast<float>(remoteScore);
    return static_cast<int64_t>(local > remote ? local : remote);
}

}  // namespace game
