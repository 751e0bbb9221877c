#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

/// The games service's own screens, drawn over whatever the game shows: a leaderboard, the
/// achievements, and the sign-in question. Each is a canvas of its own above every other, kept
/// across scene loads, that takes every tap while it shows; its Close (or Cancel) button, Escape
/// or a controller's Back or east button closes it. One shows at a time: a new one replaces the
/// one showing. When the scene has no event system the screen brings its own.
///
/// Names come sanitised from the service and are drawn with markup off. Main thread only.
namespace ServiceScreens {

/// The name of every screen's root object.
inline constexpr const char* kRootName = "GamesServiceScreen";

struct LeaderboardRow {
    int rank = 0;
    std::string name;
    /// Milliseconds, shown as "m:ss.mmm".
    long long milliseconds = 0;
    bool isPlayer = false;
};

struct AchievementRow {
    std::string title;
    /// 0 to 100; 100 is unlocked.
    double percent = 0.0;
};

/// The screens' words, English until the game gives its own. "{0}" and "{1}" in a pattern stand
/// for what the comment names.
struct Words {
    std::string leaderboardKicker = "LEADERBOARD";
    std::string allTimeAs = "All time \u00b7 {0}";  // {0}: the player's name
    std::string allTimeSignedOut = "All time \u00b7 not signed in";
    std::string noTimesYet = "No times on this board yet.";
    std::string achievementsKicker = "ACHIEVEMENTS";
    std::string notSignedIn = "Not signed in";
    std::string unlockedCount = "{0} of {1} unlocked";  // {0} unlocked of {1} in all
    std::string done = "Done";
    std::string percent = "{0} %";
    std::string close = "Close";
    std::string signInKicker = "GAMES SERVICE";
    std::string signInTitle = "Sign in";
    std::string signInAs = "as {0}";  // {0}: the profile's name
    std::string signInMessage = "Best times, achievements and saved progress are kept with this profile.";
    std::string cancel = "Cancel";
    std::string signIn = "Sign in";
};
/// The words of the screens opened from now on in this application.
void SetWords(Words words);
/// The same, made by `source` when a screen first opens.
void SetWordsSource(std::function<Words()> source);
const Words& CurrentWords();

/// A board's best rows, best first; `playerRow` (when the player ranks below them) is shown after
/// a gap. `playerName` is empty while nobody is signed in.
GameObject& ShowLeaderboard(const std::string& title, const std::vector<LeaderboardRow>& rows,
                            const std::string& playerName);
/// Every achievement of the game with the player's progress.
GameObject& ShowAchievements(const std::vector<AchievementRow>& rows, const std::string& playerName);
/// "Sign in as NAME?" with Sign in and Cancel. `answer` is called exactly once: true for Sign in,
/// false for Cancel, Escape, Back, or the screen being closed some other way (unless the
/// application is quitting, when nobody is left to hear it).
GameObject& ShowSignIn(const std::string& playerName, std::function<void(bool accepted)> answer);

/// The screen showing, or null.
GameObject* Showing();
/// Closes the screen showing (a sign-in question answers "cancel").
void CloseShowing();
/// Closes the screen showing when "Cancel" (Escape, Back, a controller's east button) went down
/// in this frame, and then hides the key from everything else in the frame, so that the scene
/// behind does not also go back. Called by the games module at the start of each frame, after
/// the input step. True when it closed one.
bool HandleBackKey();

/// "m:ss.mmm" of a time in milliseconds (negative times read as 0).
std::string FormatTime(long long milliseconds);
/// Words of an identifier written together: "CompleteAllObjectivesWorld1" reads
/// "Complete all objectives world 1".
std::string TitleFromIdentifier(const std::string& identifier);

}  // namespace ServiceScreens

}  // namespace platform
