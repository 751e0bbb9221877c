#include "scenes/GamesServiceCatalogue.h"

#include <tuple>

#include "game/data/GameStaticData.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/ServiceScreenWords.h"
#include "game/services/TavrinConfig.h"
#include "game/util/LevelNumber.h"
#include "platform/device/games/GamesService.h"

namespace game {

void DescribeGameToGamesService(const GameStaticData& catalogue) {
    GiveServiceScreensTheGamesWords();
    // A board is titled with its level's number and name ("I - 4  Crumbling Pier"), achievements
    // with their titles, in the game's language, which is chosen later: the names are read when
    // a screen first needs them.
    std::vector<std::tuple<std::string, std::string, std::string>> boards;  // board id, number, level id
    const auto& worlds = catalogue.Worlds();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        const auto& levels = worlds[w].Levels();
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const LevelStaticData& level = levels[l];
            if (level.IsTutorial() || level.LeaderboardID().empty()) continue;
            boards.emplace_back(level.LeaderboardID(),
                                LevelNumber::Text(static_cast<int>(w), static_cast<int>(l)), level.LevelID());
        }
    }
    std::vector<std::pair<std::string, std::string>> achievements;  // service id, local id
    if (const TavrinConfig* config = TavrinConfig::Instance())
        for (const TavrinAchievement& achievement : config->Achievements())
            achievements.emplace_back(achievement.googleIdentifier, achievement.localIdentifier);
    platform::GamesService::Current().SetCatalogueSource([boards, achievements] {
        using VXLocalization::LocalizationManager;
        platform::GamesCatalogue described;
        for (const auto& [board, number, level] : boards)
            described.leaderboards.emplace_back(
                board, number + "  " + LocalizationManager::LocalizedString("LevelName" + level));
        for (const auto& [id, local] : achievements)
            described.achievements.emplace_back(
                id, LocalizationManager::LocalizedString(AchievementTitleKey(local)));
        return described;
    });
}

}  // namespace game
