#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/data/PlayerDynamicData.h"

namespace game {

/// The root of the progress records: one record per player. Written whole to the progress file
/// and to the cloud. Copying copies the player and world records.
class GameDynamicData {
public:
    /// Index = player number; entries may be empty; absent until first used. Each player record
    /// keeps its address while the array grows.
    using PlayerArray = std::optional<std::vector<std::unique_ptr<PlayerDynamicData>>>;

    static constexpr const char* kClassName = "GameDynamicData";

    GameDynamicData() = default;
    GameDynamicData(const GameDynamicData& other);
    GameDynamicData& operator=(const GameDynamicData& other);
    GameDynamicData(GameDynamicData&&) noexcept = default;
    GameDynamicData& operator=(GameDynamicData&&) noexcept = default;

    /// The player's record: grows the array to hold playerNum and creates an empty record there
    /// if there was none. `playerNum` must not be negative.
    PlayerDynamicData& PlayerData(int playerNum);
    /// Nothing changes it: always 0 unless a file said otherwise.
    int CurrentPlayerNum() const { return _currentPlayerNum; }
    PlayerDynamicData& CurrentPlayerData() { return PlayerData(_currentPlayerNum); }

    /// The stored array as it is, without growing it.
    const PlayerArray& PlayersArray() const { return _players; }

    /// The stored fields in stream order, one list for both reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visitor) {
        visitor.Field("_players", self._players);
        visitor.Field("_currentPlayerNum", self._currentPlayerNum);
    }

private:
    PlayerArray _players;
    int _currentPlayerNum = 0;
};

}  // namespace game
