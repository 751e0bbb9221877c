/*
 * Turns leaderboard entries into two parallel multi-line strings and puts the pair for the current
 * scope on screen. CreateNamesAndScores adds one line per entry to both, so a row of names stands
 * beside its row of times. A view keeps the result and passes it to RefreshLeaderboardTexts when
 * its data or the scope changes; nothing is stored here.
 */
#include "game/ui/LeaderboardTexts.h"

#include <cmath>

#include "game/ui/LeaderboardsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Utf8.h"

namespace game::LeaderboardTexts {

namespace {

std::string RankText(double rank) {
    // The finite and size checks keep the cast within the range of long long; 3.0 gives "3", while
    // 2.5 falls through as "2.500000" and is trimmed to "2.5".
    if (std::isfinite(rank) && rank == std::floor(rank) && std::fabs(rank) < 1e15)
        return std::to_string(static_cast<long long>(rank));
    // The decimal point stops the trimming, so 1e15 loses its decimals but keeps its own zeros.
    std::string text = std::to_string(rank);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void SetButtonAlpha(platform::Button* button, float alpha) {
    if (!button) return;
    platform::ColorBlock colors = button->Colors();
    platform::Color normal = colors.normalColor;
    normal.a = alpha;
    colors.normalColor = normal;
    colors.highlightedColor = normal;
    colors.disabledColor = normal;
    button->SetColors(colors);
}

}  // namespace

LeaderboardListTexts CreateNamesAndScores(const std::vector<GPGScore>* list) {
    LeaderboardListTexts texts;
    if (!list) return texts;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const GPGScore& entry = (*list)[i];
        if (i > 0) {
            texts.names += '\n';
            texts.times += '\n';
        }
        texts.names += RankText(entry.rank) + " - " +
                       std::string(platform::Utf8::CutToCodePoints(entry.displayName, kMaxNameCharacters));
        texts.times += FormatAndroidScoreTime(entry.formattedScore);
    }
    return texts;
}

std::string FormatAndroidScoreTime(const std::string& s) {
    // Only the length is tested: the characters are regrouped without arithmetic or a check for
    // digits, and an empty string comes back empty.
    switch (s.size()) {
        case 3:
            return "0:00." + s;
        case 4:
            return "0:0" + s.substr(0, 1) + "." + s.substr(1, 3);
        case 5:
            return "0:" + s.substr(0, 2) + "." + s.substr(2, 3);
        case 6:
            return s.substr(0, 1) + ":" + s.substr(1, 2) + "." + s.substr(3, 3);
        default:
            return s;
    }
}

void RefreshLeaderboardTexts(LeaderboardScope scope, platform::Text* namesText, platform::Text* timesText,
                             platform::Button* friendsButton, platform::Button* everyoneButton,
                             const LeaderboardListTexts& friends, const LeaderboardListTexts& everyone) {
    const bool everyoneScope = scope == LeaderboardScope::Everyone;
    // Any scope other than Everyone counts as Friends, for the texts and the buttons alike.
    const LeaderboardListTexts& shown = everyoneScope ? everyone : friends;
    if (namesText) platform::TextFit::SetShortened(*namesText, shown.names);
    if (timesText) timesText->SetText(shown.times);
    SetButtonAlpha(everyoneButton, everyoneScope ? 1.0f : kInactiveButtonAlpha);
    SetButtonAlpha(friendsButton, everyoneScope ? kInactiveButtonAlpha : 1.0f);
}

}  // namespace game::LeaderboardTexts
