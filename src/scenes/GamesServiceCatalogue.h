#pragma once

namespace game {

class GameStaticData;

/// Tells the games service what its own screens call the game's leaderboards ("Level I - 3") and
/// achievements (in the configuration's order). Reads no string table, so the player's language
/// can still be chosen after it.
void DescribeGameToGamesService(const GameStaticData& catalogue);

}  // namespace game
