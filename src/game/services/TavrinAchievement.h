#pragma once

#include <string>

#include "game/services/TavrinProduct.h"

namespace game {

/// One achievement of the game with its identifier on each store, as authored in TavrinConfig,
/// and its locally stored unlocked mark and progress (stored settings).
struct TavrinAchievement {
    enum class AchievementType { NonIncremental = 0, Incremental = 1 };

    static constexpr const char* m_LocalAchievementPrefixKey = "Tavrin.TavrinSocial.TavrinAchievement.";
    static constexpr const char* m_LocalAchievemntIncrementKey = "IncrementalAchievement.";
    static constexpr const char* m_LocalAchievemntNonInrementalKey = "NonIncrementalAchievement.";

    std::string localIdentifier;
    AchievementType achievementType = AchievementType::NonIncremental;
    std::string appleIdentifier;
    std::string googleIdentifier;
    std::string steamIdentifier;

    /// Writes the unlocked mark.
    void StoreLocally() const;
    /// Writes the unlocked mark and the progress (single precision).
    void StoreLocally(double increment) const;
    /// Whether the unlocked mark is stored.
    bool HasBeenUnlockedLocally() const;
    /// 100 for a non-incremental achievement, the stored progress for an incremental one.
    double GetProgress() const;
};

}  // namespace game
