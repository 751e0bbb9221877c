#pragma once

#include <string>

namespace game {

/// Gives the games service's own screens (sign-in, leaderboard, achievements) their words in the
/// game's language, from the game's string tables, read when the first screen opens.
void GiveServiceScreensTheGamesWords();

/// The string-table key of an achievement's title: "AchievementTitle" + its local identifier.
std::string AchievementTitleKey(const std::string& localIdentifier);

}  // namespace game
