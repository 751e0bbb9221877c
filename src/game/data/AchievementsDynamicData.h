#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// Reported progress of achievements, in percent, by identifier. Kept in memory only.
class AchievementsDynamicData {
public:
    /// The reported percent, or 0 for an identifier never reported.
    float operator[](std::string_view identifier) const;
    /// Adds or replaces.
    void SetAchievementProgress(const std::string& identifier, float percent) { _reportedAchievements[identifier] = percent; }
    void Clear() { _reportedAchievements.clear(); }
    const std::map<std::string, float, std::less<>>& ReportedAchievements() const { return _reportedAchievements; }

private:
    std::map<std::string, float, std::less<>> _reportedAchievements;
};

}  // namespace game
