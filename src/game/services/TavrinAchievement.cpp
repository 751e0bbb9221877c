/*
 * Keeps an achievement's unlocked mark and its progress in the stored settings under two keys,
 * each a fixed prefix followed by the local identifier, so two achievements must not share an
 * identifier.
 */
#include "game/services/TavrinAchievement.h"

#include "platform/storage/StoredSettings.h"

namespace game {

void TavrinAchievement::StoreLocally() const {
    platform::StoredSettings::SetString(m_LocalAchievementPrefixKey + localIdentifier,
                                        m_LocalAchievemntNonInrementalKey);
}

void TavrinAchievement::StoreLocally(double increment) const {
    StoreLocally();
    platform::StoredSettings::SetFloat(m_LocalAchievemntIncrementKey + localIdentifier,
                                       static_cast<float>(increment));
}

// Only the key's presence counts, not its value; storing an increment writes that key too.
bool TavrinAchievement::HasBeenUnlockedLocally() const {
    return platform::StoredSettings::HasKey(m_LocalAchievementPrefixKey + localIdentifier);
}

double TavrinAchievement::GetProgress() const {
    switch (achievementType) {
        case AchievementType::NonIncremental:
            return 100.0;
        case AchievementType::Incremental:
            return platform::StoredSettings::GetFloat(m_LocalAchievemntIncrementKey + localIdentifier, 0.0f);
    }
    // Reached only with a type value outside the enumeration.
    return 0.0;
}

}  // namespace game
