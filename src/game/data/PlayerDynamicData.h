#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/data/WorldDynamicData.h"

namespace game {

/// One player's progress: a record per world, the last level started and the hint flags.
/// Copying copies the world records (level records stay shared, being immutable).
class PlayerDynamicData {
public:
    /// Index = world number; entries may be empty; absent until first used. Each world record
    /// keeps its address while the array grows.
    using WorldArray = std::optional<std::vector<std::unique_ptr<WorldDynamicData>>>;

    static constexpr const char* kClassName = "PlayerDynamicData";

    PlayerDynamicData() = default;
    PlayerDynamicData(const PlayerDynamicData& other);
    PlayerDynamicData& operator=(const PlayerDynamicData& other);
    PlayerDynamicData(PlayerDynamicData&&) noexcept = default;
    PlayerDynamicData& operator=(PlayerDynamicData&&) noexcept = default;

    /// The world's record: grows the array to hold worldNum and creates an empty record there if
    /// there was none. `worldNum` must not be negative.
    WorldDynamicData& WorldData(int worldNum);

    /// Sums over the world records present.
    int NumberOfFinishedLevels() const;
    int NumberOfCompletedObjectives() const;
    int NumberOfPresentedCompletedObjectives() const;
    /// Finished levels of one world, read without growing anything: 0 when it has no record.
    int NumberOfFinishedLevelsInWorld(int worldNum) const;

    int LastPlayedLevelNum() const { return _lastPlayedLevelNum; }
    int LastPlayedWorldNum() const { return _lastPlayedWorldNum; }
    void SetLastPlayedLevel(int worldNum, int levelNum) {
        _lastPlayedWorldNum = worldNum;
        _lastPlayedLevelNum = levelNum;
    }

    bool SpeedUpPickupsHintWasShown() const { return _speedUpPickupsHintWasShown; }
    void SetSpeedUpPickupsHintWasShown() { _speedUpPickupsHintWasShown = true; }
    bool LateColorSwitchHintWasShown() const { return _lateColorSwitchHintWasShown; }
    void SetLateColorSwitchHintWasShown() { _lateColorSwitchHintWasShown = true; }
    /// Carried in the file; nothing sets it.
    bool FirstGameStart() const { return _firstGameStart; }

    /// The stored array as it is, without growing it.
    const WorldArray& WorldsArray() const { return _worlds; }

    /// The stored fields in stream order, one list for both reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visitor) {
        visitor.Field("_worlds", self._worlds);
        visitor.Field("_lastPlayedLevelNum", self._lastPlayedLevelNum);
        visitor.Field("_lastPlayedWorldNum", self._lastPlayedWorldNum);
        visitor.Field("_speedUpPickupsHintWasShown", self._speedUpPickupsHintWasShown);
        visitor.Field("_lateColorSwitchHintWasShown", self._lateColorSwitchHintWasShown);
        visitor.Field("_firstGameStart", self._firstGameStart);
    }

private:
    WorldArray _worlds;
    int _lastPlayedLevelNum = 0;
    int _lastPlayedWorldNum = 0;
    bool _speedUpPickupsHintWasShown = false;
    bool _lateColorSwitchHintWasShown = false;
    bool _firstGameStart = false;
};

}  // namespace game
