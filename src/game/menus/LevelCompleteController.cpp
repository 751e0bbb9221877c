/*
 * Presents a finished attempt by comparing the record from before it with the player's current
 * one, then revealing the differences in timed steps. Start reports achievements and picks the
 * tutorial routine or the full one; both end by bringing up the buttons. The attempt comes from
 * LevelCompleteSetup, which must be filled before the screen opens and is marked unset when it
 * goes. The two button handlers share one leaving flag and send the player to a level or to the
 * level selection.
 */
#include "game/menus/LevelCompleteController.h"

#include "game/audio/MenuSoundManager.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/data/AchievementsManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GooglePlayManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/LevelCompleteCircle.h"
#include "game/menus/MainGameSceneLoader.h"
#include "game/menus/MedalView.h"
#include "game/menus/TimeText.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/util/LevelNumber.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using VXLocalization::LocalizationManager;

// Gives null for a level outside the catalogue or without a data manager. The routines dereference
// the result unchecked, relying on Start having tested the same numbers.
const LevelStaticData* FindLevel(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || worldNum < 0 || worldNum >= data->NumberOfWorlds()) return nullptr;
    if (levelNum < 0 || levelNum >= data->WorldStaticData(worldNum).NumberOfLevels()) return nullptr;
    return &data->LevelStaticData(worldNum, levelNum);
}

// The record before the attempt; an empty one when the screen opens without a hand-over.
std::shared_ptr<const LevelDynamicData> OldRecord() {
    // The result is not null on either path, so callers use it without a check.
    if (auto old = LevelCompleteSetup::OldLevelDynamicData()) return old;
    return std::make_shared<const LevelDynamicData>();
}

void SetText(platform::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string LevelCompleteController::ProgressText(int picked, int total) {
    // The size tag covers only the total, so the picked count keeps the label's own size: 3 of 10
    // gives "3<size=30> / 10</size>".
    return std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
}

void LevelCompleteController::Start() {
    MenuSoundManager::TouchInstance();
    if (_parts.fireworks) _parts.fireworks->SetActive(false);
    if (!LevelCompleteSetup::IsSet()) platform::Log::Warning("LevelCompleteSetup is not set.");
    // The finished attempt is recorded by now: the achievements it earned, then sign-in again.
    if (GameDataManager* data = GameDataManager::Instance())
        AchievementsManager::CheckAndReportNewAchievements(data->GameDynamicData(), data->GameStaticData());
    if (GooglePlayManager* play = GooglePlayManager::Instance()) play->EnsureAuthentication();
    const int worldNum = LevelCompleteSetup::WorldNum(), levelNum = LevelCompleteSetup::LevelNum();
    const LevelStaticData* level = FindLevel(worldNum, levelNum);
    if (!level) {
        platform::Log::Error("[LevelComplete] No level " + std::to_string(worldNum) + "-" +
                             std::to_string(levelNum) + " in the catalogue");
        // Without a level neither routine runs, but the buttons still come up so that Continue
        // offers a way out.
        if (_parts.animator) _parts.animator->SetTrigger("StartSimple");
        ShowButtons();
        return;
    }
    if (level->IsTutorial())
        StartRoutine(ShowTutorialFinished(worldNum, levelNum), "LevelFinished");
    else
        StartRoutine(ShowLevelFinished(worldNum, levelNum), "LevelFinished");
}

// Cleared only when the screen goes, because the button handlers still read the world and level
// from the setup.
void LevelCompleteController::OnDestroy() { LevelCompleteSetup::ClearIsSet(); }

void LevelCompleteController::FillNameTexts(const LevelStaticData& level) {
    SetText(_parts.levelNameText, LocalizationManager::LocalizedString("LevelName" + level.LevelID()));
    SetText(_parts.levelNumText,
            LevelNumber::Text(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum()));
}

// Fills the whole card first, then plays the reveals one after another with waits between them.
// The old record, the best record and the flags taken from them are fixed before the first wait,
// so later steps all work from the same comparison.
platform::Routine LevelCompleteController::ShowLevelFinished(int worldNum, int levelNum) {
    platform::Animator* animator = _parts.animator;
    const LevelStaticData& level = *FindLevel(worldNum, levelNum);
    const std::shared_ptr<const LevelDynamicData> old = OldRecord();
    std::shared_ptr<const LevelDynamicData> best;
    if (GameDataManager* data = GameDataManager::Instance())
        best = data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum);
    // Without a current record the old one stands in, which leaves no objective fresh and no lock
    // to open.
    if (!best) best = old;
    const float t = LevelCompleteSetup::Time();

    // A first finish counts as a new best whatever its time. Otherwise the time must be strictly
    // lower: 41 s against an old 45 s counts, an equal 45 s does not.
    const bool newBestTime = (t < old->Time() || !old->IsFinished()) && !level.IsTutorial();
    std::array<bool, 3> before{}, fresh{};
    for (int i = 0; i < 3; ++i) {
        const auto objective = static_cast<LevelDynamicData::ObjectiveEnum>(i);
        before[i] = old->Objective(objective);
        // Fresh means held now but not before this attempt; an objective earned earlier is not
        // dropped in again.
        fresh[i] = best->Objective(objective) && !before[i];
    }
    const std::array<std::string, 3> progress = {
        ProgressText(LevelCompleteSetup::PickedCoinsCount(), LevelCompleteSetup::TotalCoins()),
        ProgressText(LevelCompleteSetup::PickedCrystalsCount(), LevelCompleteSetup::TotalCrystals()),
        std::string()};
    const bool noSwitchWasLocked = !old->CanCompleteNoColorSwitchObjective();
    LevelCompleteCircle* noSwitchCircle = _parts.circles[kNoColorSwitchObjectiveIdx];

    if (animator) {
        animator->SetTrigger("StartNormal");
        // The small step moves the animator on right after the trigger, in the same frame, before
        // the first wait.
        animator->Advance(0.01f);
    }
    SetText(_parts.timeText, TimeStringFromTime(t, false));
    // The difference is new minus old, so 41.5 s after an old 44 s passes -2.5, and a slower run
    // passes a positive value. A first finish has nothing to compare with and leaves the text
    // blank.
    SetText(_parts.differenceText,
            old->IsFinished() ? "(" + TimeStringFromTime(t - old->Time(), true) + ")" : std::string());
    FillNameTexts(level);
    if (_parts.medal) _parts.medal->SetMedalType(level.MedalTypeForTime(t));
    SetText(_parts.yourBestTimeText, TimeStringFromTime(best->Time(), false));
    if (_parts.yourBestTimeMedal)
        _parts.yourBestTimeMedal->SetMedalType(level.MedalTypeForTime(best->Time()));
    if (noSwitchWasLocked && noSwitchCircle) noSwitchCircle->ShowLock();
    // Based on the best time rather than this attempt's, so a slow run does not bring back a medal
    // already reached.
    const float nextMedalTime = level.NextMedalTimeForTime(best->Time());
    // A value of 0.1 or less is taken as no further medal, and the row is hidden.
    if (nextMedalTime > 0.1f) {
        SetText(_parts.nextMedalTimeText, TimeStringFromTime(nextMedalTime, false));
        if (_parts.nextMedalMedal) _parts.nextMedalMedal->SetMedalType(level.MedalTypeForTime(nextMedalTime));
    } else if (_parts.nextMedalGO) {
        _parts.nextMedalGO->SetActive(false);
        // No empty row left at the card's foot.
        if (_parts.resultsPanel) _parts.resultsPanel->SetOffsetMin({0, kNextMedalRowHeight});
    }
    for (int i = 0; i < 3; ++i) {
        LevelCompleteCircle* circle = _parts.circles[static_cast<std::size_t>(i)];
        if (!circle) continue;
        // Objectives held before show their token at once. Fresh ones start with their progress
        // text like the unfinished ones, and the token replaces it in the reveal below. The third
        // entry is empty, which the circle ignores.
        if (before[i])
            circle->ShowQuillibarInstantly();
        else
            circle->ShowProgressText(progress[static_cast<std::size_t>(i)]);
    }

    co_await platform::WaitForSeconds(mainRevealDelay);
    if (animator) animator->SetBool("ShowObjectives", true);
    co_await platform::WaitForSeconds(objectivesRevealDelay);
    for (int i = 0; i < 3; ++i) {
        // Skipped objectives cost no time: if only 0 and 2 are fresh, there are two sounds and two
        // intervals.
        if (!fresh[i]) continue;
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayObjectiveSound(i);
        if (LevelCompleteCircle* circle = _parts.circles[static_cast<std::size_t>(i)])
            circle->ShowQuillibarDrop();
        co_await platform::WaitForSeconds(objectivesRevealInterval);
    }
    // Opens the lock only if this attempt made the difference: locked in the old record, available
    // in the best one.
    if (noSwitchWasLocked && best->CanCompleteNoColorSwitchObjective()) {
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayUnlockLock();
        if (noSwitchCircle) noSwitchCircle->Unlock();
        co_await platform::WaitForSeconds(objectiveUnlockInterval);
    }
    if (newBestTime) {
        if (animator) animator->SetTrigger("NewBestTime");
        StartFireworks();
    }
    _willShowReplayThumbnail.Invoke();
    ShowButtons();
    // The leaderboard takes the place of the objectives, so it waits until all of them were
    // complete before this attempt. A run that completes the last one keeps the objectives on
    // screen.
    if (!old->AllObjectivesCompleted()) co_return;

    co_await platform::WaitForSeconds(leaderboardLoadDelay);
    if (animator) animator->SetBool("ShowLeaderboardLoading", true);
    if (!_parts.leaderboard) {
        // A missing leaderboard is handled as a failed load, which turns the loading display off
        // again.
        OnLeaderboardLoaded(false);
        co_return;
    }
    // The answer can arrive after this screen is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    platform::Ref<LevelCompleteController> self(this);
    _parts.leaderboard->LoadLeaderboardData(level.LeaderboardID(), false, [self](bool success) {
        if (LevelCompleteController* controller = self.Get()) controller->OnLeaderboardLoaded(success);
    });
}

void LevelCompleteController::OnLeaderboardLoaded(bool success) {
    platform::Animator* animator = _parts.animator;
    if (!animator) return;
    animator->SetBool("ShowLeaderboardLoading", false);
    // On failure only the loading display goes; the objectives stay as they were.
    if (!success) return;
    animator->SetBool("ShowObjectives", false);
    animator->SetTrigger("ShowLeaderboard");
}

platform::Routine LevelCompleteController::ShowTutorialFinished(int worldNum, int levelNum) {
    const LevelStaticData& level = *FindLevel(worldNum, levelNum);
    if (_parts.animator) {
        _parts.animator->SetTrigger("StartSimple");
        _parts.animator->Advance(0.01f);
    }
    FillNameTexts(level);
    // Compared with the record from before the attempt, so fireworks play when the tutorial was
    // not yet fully done and not on a repeat.
    const bool firstFinish = OldRecord()->Progress() < 1.0f;
    co_await platform::WaitForSeconds(tutorialRevealDelay);
    if (firstFinish) StartFireworks();
    ShowButtons();
}

void LevelCompleteController::ShowButtons() {
    if (_parts.animator) _parts.animator->SetTrigger("ShowButtons");
    // Keys and pads act on Continue from their first press once the buttons are up; a finger or
    // the mouse takes the selection over as it lands.
    if (platform::EventSystem* events = platform::EventSystem::Current();
        events && !events->CurrentSelectedGameObject() && events->FirstSelectedGameObject())
        events->SetSelectedGameObject(events->FirstSelectedGameObject());
}

void LevelCompleteController::StartFireworks() {
    if (_parts.fireworks) _parts.fireworks->SetActive(true);
    if (_parts.fireworksSoundPlayer) _parts.fireworksSoundPlayer->PlaySound();
}

// Both leave paths call this, so neither the fireworks nor the jingle plays on into the
// transition.
void LevelCompleteController::StopLongSounds() {
    if (_parts.fireworksSoundPlayer) _parts.fireworksSoundPlayer->StopSound();
    if (_parts.finishedJingleSoundPlayer) _parts.finishedJingleSoundPlayer->StopSound();
}

void LevelCompleteController::RestartButtonPressed() {
    if (_leaving || GameScenesManager::IsInTransition()) return;
    const LevelStaticData* level = FindLevel(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum());
    // Returns before the leaving flag is set, so Continue still works when the level cannot be
    // found.
    if (!level) return;
    _leaving = true;
    StopLongSounds();
    if (_parts.fireworks) _parts.fireworks->SetActive(false);
    if (_parts.animator) _parts.animator->SetTrigger("FadeOut");
    // A due hint comes first; a level that cannot be started leads to the level selection, which
    // says so, rather than leaving this screen without a way on.
    if (MainGameSceneLoader::TouchInstance()->LoadMainGameScene(
            LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum(), kRestartTransitionSeconds))
        return;
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack,
                               LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum(), false);
    GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName,
                                         kRestartTransitionSeconds);
}

// Unlike a restart, this needs no catalogue entry, so it also works when Start found no level.
void LevelCompleteController::ContinueButtonPressed() {
    if (_leaving || GameScenesManager::IsInTransition()) return;
    _leaving = true;
    StopLongSounds();
    if (_parts.animator) _parts.animator->SetTrigger("MoveDown");
    // The level selection's setup is stored before the transition begins, so it is ready when that
    // scene opens.
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp,
                               LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum(), true);
    GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName,
                                         kContinueTransitionSeconds);
}

}  // namespace game
