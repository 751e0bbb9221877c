#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LevelDynamicData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class LevelCompleteCircle;
class LevelCompleteLeaderboard;
class LevelStaticData;
class MedalView;
class SingleLongSoundPlayer;

/// The screen after a finished level: the attempt's time and its difference to the old best,
/// the level's name and number, the medals, the three objective circles, and a timed sequence
/// (objectives dropping in, the no-switch lock opening, fireworks for a new best, the buttons).
/// Restart plays the level again; Continue goes back to the level selection at this level.
class LevelCompleteController : public platform::Component {
public:
    static constexpr int kNoColorSwitchObjectiveIdx = 2;
    static constexpr float kRestartTransitionSeconds = 0.7f;
    static constexpr float kContinueTransitionSeconds = 0.4f;
    /// Height of the results card's next-medal row, in canvas units.
    static constexpr float kNextMedalRowHeight = 60.0f;

    struct Parts {
        platform::Animator* animator = nullptr;
        platform::Text* timeText = nullptr;
        platform::Text* differenceText = nullptr;
        platform::Text* levelNameText = nullptr;
        platform::Text* levelNumText = nullptr;
        std::array<LevelCompleteCircle*, 3> circles{};
        platform::GameObject* fireworks = nullptr;
        MedalView* medal = nullptr;
        platform::Text* yourBestTimeText = nullptr;
        MedalView* yourBestTimeMedal = nullptr;
        platform::GameObject* nextMedalGO = nullptr;
        platform::RectTransform* resultsPanel = nullptr;  // loses the next medal's row when it is hidden
        platform::Text* nextMedalTimeText = nullptr;
        MedalView* nextMedalMedal = nullptr;
        SingleLongSoundPlayer* fireworksSoundPlayer = nullptr;
        SingleLongSoundPlayer* finishedJingleSoundPlayer = nullptr;
        LevelCompleteLeaderboard* leaderboard = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    /// Keeps a button's listener for as long as the screen lives.
    void KeepSubscription(platform::EventSubscription subscription) {
        _subscriptions.push_back(std::move(subscription));
    }

    float tutorialRevealDelay = 1.1f;
    float objectivesRevealDelay = 1.1f;
    float mainRevealDelay = 0.5f;
    float objectivesRevealInterval = 0.5f;
    float objectiveUnlockInterval = 1.0f;
    float leaderboardLoadDelay = 2.0f;

    void Start() override;
    void OnDestroy() override;

    void RestartButtonPressed();
    void ContinueButtonPressed();
    void ReplayThumbnailButtonPressed() {}

    /// Raised once per finished (non-tutorial) level, just before the buttons show.
    platform::Event<>& WillShowReplayThumbnailIfAvailableEvent() { return _willShowReplayThumbnail; }

    /// The progress label of a pickup objective: "picked<size=30> / total</size>".
    static std::string ProgressText(int picked, int total);

private:
    platform::Routine ShowLevelFinished(int worldNum, int levelNum);
    platform::Routine ShowTutorialFinished(int worldNum, int levelNum);
    void FillNameTexts(const LevelStaticData& level);
    void ShowButtons();
    void StartFireworks();
    void StopLongSounds();
    void OnLeaderboardLoaded(bool success);

    Parts _parts;
    bool _leaving = false;
    platform::Event<> _willShowReplayThumbnail;
    std::vector<platform::EventSubscription> _subscriptions;
};

}  // namespace game
