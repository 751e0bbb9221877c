/*
 * Copies the progress root with a new record for each player and creates missing records on
 * demand; empty slots stay empty in a copy, so player numbers keep their index.
 */
#include "game/data/GameDynamicData.h"

#include <cassert>

#include "game/data/ArrayHelpers.h"

namespace game {

GameDynamicData::GameDynamicData(const GameDynamicData& other) : _currentPlayerNum(other._currentPlayerNum) {
    if (other._players) {
        _players.emplace();
        _players->reserve(other._players->size());
        for (const auto& player : *other._players) {
            _players->push_back(player ? std::make_unique<PlayerDynamicData>(*player) : nullptr);
        }
    }
}

GameDynamicData& GameDynamicData::operator=(const GameDynamicData& other) {
    // The temporary is complete before the move assignment replaces anything, so a copy that
    // throws leaves this object unchanged.
    if (this != &other) *this = GameDynamicData(other);
    return *this;
}

PlayerDynamicData& GameDynamicData::PlayerData(int playerNum) {
    assert(playerNum >= 0);
    ArrayHelpers::CreateOrEnlargeArray(_players, playerNum + 1);
    auto& entry = (*_players)[static_cast<std::size_t>(playerNum)];
    if (!entry) entry = std::make_unique<PlayerDynamicData>();
    return *entry;
}

}  // namespace game
