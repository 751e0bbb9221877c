/*
 * Takes over a level's authored values and answers from them which medal a time earns, which time
 * to beat next and which games-service leaderboard belongs to the level.
 */
#include "game/data/LevelStaticData.h"

#include "game/services/TavrinConfig.h"
#include "platform/core/Log.h"

namespace game {

// _name must stay declared before _sceneName: members initialise in declaration order, and the
// fallback copies sceneName before the next line moves it away.
LevelStaticData::LevelStaticData(Definition definition)
    : _name(definition.name.empty() ? definition.sceneName : std::move(definition.name)),
      _sceneName(std::move(definition.sceneName)),
      _levelID(std::move(definition.levelID)),
      _isTutorial(definition.isTutorial),
      _timeForGoldMedal(definition.timeForGoldMedal),
      _timeForSilverMedal(definition.timeForSilverMedal),
      _quillibarsToUnlock(definition.quillibarsToUnlock),
      _leaderboardID(std::move(definition.leaderboardID)) {}

std::string LevelStaticData::LeaderboardID() const {
    // A missing configuration counts as one without leaderboards (TavrinConfig has warned).
    if (const TavrinConfig* config = TavrinConfig::Instance())
        if (const TavrinLeaderboard* board = config->FindLeaderboard(_leaderboardID))
            return board->googleIdentifier;
    platform::Log::Error("[Test] No leaderboard found with local: " + _leaderboardID);
    return {};
}

Medal::MedalTypeEnum LevelStaticData::MedalTypeForTime(float time) const {
    if (time <= _timeForGoldMedal) return Medal::MedalTypeEnum::Gold;
    if (time <= _timeForSilverMedal) return Medal::MedalTypeEnum::Silver;
    return Medal::MedalTypeEnum::Bronze;
}

// With gold at 10 and silver at 15, a time of 9 gives 0, 12 gives 10 and 20 gives 15.
float LevelStaticData::NextMedalTimeForTime(float time) const {
    if (time <= _timeForGoldMedal) return 0.0f;
    if (time <= _timeForSilverMedal) return _timeForGoldMedal;
    return _timeForSilverMedal;
}

}  // namespace game
