#pragma once

namespace game {

class GameStaticData;

/// Tells the games service what its own screens call the game's leaderboards (their levels'
/// numbers and names) and achievements (in the configuration's order), and gives the screens the
/// game's words. Reads no string table yet (only when a screen first opens), so the player's
/// language can still be chosen after it.
void DescribeGameToGamesService(const GameStaticData& catalogue);

}  // namespace game
