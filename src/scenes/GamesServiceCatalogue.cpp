#include "scenes/GamesServiceCatalogue.h"

#include "game/data/GameStaticData.h"
#include "game/services/TavrinConfig.h"
#include "game/util/LevelNumber.h"
#include "platform/device/games/GamesService.h"
#include "platform/device/games/ServiceScreens.h"

namespace game {

void DescribeGameToGamesService(const GameStaticData& catalogue) {
    platform::GamesCatalogue described;
    const auto& worlds = catalogue.Worlds();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        const auto& levels = worlds[w].Levels();
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const LevelStaticData& level = levels[l];
            if (level.IsTutorial()) continue;
            std::string id = level.LeaderboardID();
            if (id.empty()) continue;
            described.leaderboards.emplace_back(
                std::move(id), "Level " + LevelNumber::Text(static_cast<int>(w), static_cast<int>(l)));
        }
    }
    if (const TavrinConfig* config = TavrinConfig::Instance())
        for (const TavrinAchievement& achievement : config->Achievements())
            described.achievements.emplace_back(
                achievement.googleIdentifier,
                platform::ServiceScreens::TitleFromIdentifier(achievement.localIdentifier));
    platform::GamesService::Current().SetCatalogue(std::move(described));
}

}  // namespace game
