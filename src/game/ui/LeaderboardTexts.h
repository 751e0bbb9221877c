#pragma once

#include <string>
#include <vector>

#include "game/data/LocalSettings.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

struct GPGScore;

/// The texts a leaderboard view shows for one list, one line per entry.
struct LeaderboardListTexts {
    std::string names;
    std::string times;
};

/// The pieces both leaderboard views share: turning a list into texts, and showing a scope.
namespace LeaderboardTexts {

/// At most this many characters of a display name are shown.
inline constexpr int kMaxNameCharacters = 25;
/// Opacity of the scope button that is not the current scope.
inline constexpr float kInactiveButtonAlpha = 0.3f;

/// Names "rank - name" (the rank without decimals when it is whole, the name cut after 25
/// characters, never inside one) and times through `FormatAndroidScoreTime`, lines joined by
/// "\n". No list gives two empty texts.
LeaderboardListTexts CreateNamesAndScores(const std::vector<GPGScore>* list);

/// Rearranges a service's plain millisecond score by its length: "123" -> "0:00.123",
/// "1234" -> "0:01.234", "12345" -> "0:12.345", "123456" -> "1:23.456"; any other length (the
/// service's own "m:ss.mmm" from a minute on) is shown unchanged.
std::string FormatAndroidScoreTime(const std::string& formattedScore);

/// Shows the texts of `scope`'s list, and draws that scope's button at full opacity and the other
/// at `kInactiveButtonAlpha`: their normal, highlighted and disabled colours become the normal
/// colour at that alpha; pressed and selected colours, multiplier and fade stay. Null parts are
/// skipped.
void RefreshLeaderboardTexts(LeaderboardScope scope, platform::Text* namesText, platform::Text* timesText,
                             platform::Button* friendsButton, platform::Button* everyoneButton,
                             const LeaderboardListTexts& friends, const LeaderboardListTexts& everyone);

}  // namespace LeaderboardTexts

}  // namespace game
