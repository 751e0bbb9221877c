/*
 * Hands the games service's screens a function that fetches their words from the localization
 * tables, and builds the table keys for achievement titles. Only the function's address is
 * registered, so no string is looked up until the screens ask for their words. The registration
 * has to run before such a screen opens, and the language must be chosen by the time the function
 * is called.
 */
#include "game/services/ServiceScreenWords.h"

#include "game/localization/LocalizationManager.h"
#include "platform/device/games/ServiceScreens.h"

namespace game {

namespace {

// Builds a fresh set on each call and returns it by value; nothing is kept here, so how often the
// tables are read is up to the caller.
platform::ServiceScreens::Words GamesWords() {
    using VXLocalization::LocalizationManager;
    platform::ServiceScreens::Words words;
    words.leaderboardKicker = LocalizationManager::LocalizedString("ServiceLeaderboardKicker");
    words.allTimeAs = LocalizationManager::LocalizedString("ServiceAllTimeAs");
    words.allTimeSignedOut = LocalizationManager::LocalizedString("ServiceAllTimeSignedOut");
    words.noTimesYet = LocalizationManager::LocalizedString("ServiceNoTimesYet");
    words.achievementsKicker = LocalizationManager::LocalizedString("ServiceAchievementsKicker");
    words.notSignedIn = LocalizationManager::LocalizedString("ServiceNotSignedIn");
    words.unlockedCount = LocalizationManager::LocalizedString("ServiceUnlockedCount");
    words.done = LocalizationManager::LocalizedString("ServiceAchievementDone");
    words.percent = LocalizationManager::LocalizedString("ServicePercent");
    words.close = LocalizationManager::LocalizedString("ServiceClose");
    words.signInKicker = LocalizationManager::LocalizedString("ServiceSignInKicker");
    words.signInTitle = LocalizationManager::LocalizedString("ServiceSignInTitle");
    words.signInAs = LocalizationManager::LocalizedString("ServiceSignInAs");
    words.signInMessage = LocalizationManager::LocalizedString("ServiceSignInMessage");
    words.cancel = LocalizationManager::LocalizedString("ServiceCancel");
    words.signIn = LocalizationManager::LocalizedString("ServiceSignInButton");
    return words;
}

}  // namespace

// Read when a screen first opens: by then the game's language is chosen for the run.
void GiveServiceScreensTheGamesWords() { platform::ServiceScreens::SetWordsSource(&GamesWords); }

// Joined without a separator: "First" gives "AchievementTitleFirst", and an empty identifier gives
// the bare prefix.
std::string AchievementTitleKey(const std::string& localIdentifier) {
    return "AchievementTitle" + localIdentifier;
}

}  // namespace game
