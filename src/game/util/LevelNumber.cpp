/*
 * Shifts both zero-based numbers up by one and clamps the world to what Roman accepts.
 */
#include "game/util/LevelNumber.h"

#include <algorithm>

#include "game/util/IntToRoman.h"

namespace game::LevelNumber {

std::string Text(int worldNum, int levelNum) {
    return IntToRoman::Roman(std::clamp(worldNum + 1, 0, 3999)) + " - " + std::to_string(levelNum + 1);
}

}  // namespace game::LevelNumber
