#pragma once

#include <string>
#include <vector>

#include "game/data/LevelStaticData.h"

namespace game {

/// One authored world: its levels in play order (index = level number) and how the world
/// selection treats it. Read-only once loaded.
class WorldStaticData {
public:
    WorldStaticData() = default;
    WorldStaticData(std::string name, std::vector<LevelStaticData> levels,
                    bool isSpecialAndAlwaysUnlock = false);

    const std::vector<LevelStaticData>& Levels() const { return _levels; }
    const std::string& Name() const { return _name; }
    /// Never shown locked on the world-selection screen.
    bool IsSpecialAndAlwaysUnlock() const { return _isSpecialAndAlwaysUnlock; }

    int NumberOfLevels() const { return static_cast<int>(_levels.size()); }
    int NumberOfTutorialLevels() const;

private:
    std::vector<LevelStaticData> _levels;
    std::string _name;
    bool _isSpecialAndAlwaysUnlock = false;
};

}  // namespace game
