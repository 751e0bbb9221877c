#pragma once

#include <string>

namespace game::LevelNumber {

/// How the game names a level by number wherever it shows one (panels, pause menu, level
/// complete, leaderboards): the world's Roman numeral and the level's number, "II - 3" for the
/// third level of the second world. Both numbers count from 0; a world beyond what a numeral
/// shows is held to 3999 (and below the first world to none).
std::string Text(int worldNum, int levelNum);

}  // namespace game::LevelNumber
