#pragma once

#include <string>

namespace game {

/// One leaderboard of the game with its identifier on each store, as authored in TavrinConfig.
struct TavrinLeaderboard {
    std::string localIdentifier;   ///< the game's own name (what a level's catalogue entry names)
    std::string appleIdentifier;   ///< id on the Apple service
    std::string googleIdentifier;  ///< id on Google Play Games Services
    std::string steamIdentifier;   ///< id on a desktop store (carried, unused)
};

}  // namespace game
