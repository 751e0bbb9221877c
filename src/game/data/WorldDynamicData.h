#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/data/LevelDynamicData.h"

namespace game {

/// What the player has achieved in one world: the current and the presented record of each level
/// (the presented one is what the level-selection screen last showed), and whether the world's
/// unlock was shown. Reading a level creates its empty record, so the arrays only grow.
class WorldDynamicData {
public:
    /// Index = level number; entries may be empty; absent until first used.
    using LevelArray = std::optional<std::vector<std::shared_ptr<const LevelDynamicData>>>;

    /// The level arrays are never sized below this.
    static constexpr int kDefaultNumberOfLevels = 20;
    static constexpr const char* kClassName = "WorldDynamicData";

    /// The current record of the level (never null): grows the array to hold
    /// max(levelNum + 1, kDefaultNumberOfLevels) and stores an empty record there if there was none.
    /// `levelNum` must not be negative.
    std::shared_ptr<const LevelDynamicData> LevelData(int levelNum);
    /// The same on the presented records.
    std::shared_ptr<const LevelDynamicData> PresentedLevelData(int levelNum);
    void SetLevelData(int levelNum, std::shared_ptr<const LevelDynamicData> data);
    void SetPresentedLevelData(int levelNum, std::shared_ptr<const LevelDynamicData> data);

    int NumberOfFinishedLevels() const { return FinishedIn(_levelsData); }
    int NumberOfPresentedFinishedLevels() const { return FinishedIn(_presentedLevelsData); }
    int NumberOfCompletedObjectives() const { return ObjectivesIn(_levelsData); }
    int NumberOfPresentedCompletedObjectives() const { return ObjectivesIn(_presentedLevelsData); }

    bool UnlockWasShown() const { return _unlockWasShown; }
    void MarkUnlockWasShown() { _unlockWasShown = true; }

    /// The stored arrays as they are, without growing them.
    const LevelArray& LevelsDataArray() const { return _levelsData; }
    const LevelArray& PresentedLevelsDataArray() const { return _presentedLevelsData; }

    /// The stored fields in stream order, one list for both reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visitor) {
        visitor.Field("_levelsData", self._levelsData);
        visitor.Field("_presentedLevelsData", self._presentedLevelsData);
        visitor.Field("_unlockWasShown", self._unlockWasShown);
    }

private:
    static std::shared_ptr<const LevelDynamicData>& Entry(LevelArray& array, int levelNum);
    static int FinishedIn(const LevelArray& array);
    static int ObjectivesIn(const LevelArray& array);

    LevelArray _levelsData;
    LevelArray _presentedLevelsData;
    bool _unlockWasShown = false;
};

}  // namespace game
