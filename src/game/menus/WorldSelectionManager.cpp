/*
 * Runs the world selection from its opening to the choice of a world or the way back. Awake locks
 * worlds according to the saved progress, then Start runs Open, which holds input off until the
 * screen has moved in and a due unlock has played. A press on a world ends in an alert or in
 * GoToLevelSelection, and `_leaving` lets just one departure through. World numbers index both the
 * game data and `_worldPanels`, so the loops stop at the shorter of the two.
 */
#include "game/menus/WorldSelectionManager.h"

#include <algorithm>

#include "game/audio/MenuSoundManager.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/QuillibarCountController.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WorldPanel.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void PlayMove() {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
}
}  // namespace

void WorldSelectionManager::SetParts(const Parts& parts) {
    _animator = parts.animator;
    _eventSystem = parts.eventSystem;
    _screenGroup = parts.screenGroup;
    _quillibarCountController = parts.quillibarCountController;
    _quillibarsCountAlert = parts.quillibarsCountAlert;
    _RecommendPlayingWorld1BeforeHalloweenAlert = parts.recommendPlayingWorld1BeforeHalloweenAlert;
    _lockedWorldAlert = parts.lockedWorldAlert;
    _lockedWorldAlertMessage = parts.lockedWorldAlertMessage;
    // A panel's position is its world number, so a null panel keeps its place in the list and is
    // tested where it is used. The parts must be set before Awake, which reads them.
    _worldPanels.clear();
    for (WorldPanel* panel : parts.worldPanels) _worldPanels.emplace_back(panel);
}

bool WorldSelectionManager::Finished(int worldNum, int levelNum) {
    GameDataManager* data = _gameDataManager.Get();
    // Numbers outside the data count as not finished, so callers can pass fixed level numbers
    // without checking that the level exists.
    if (!data || worldNum < 0 || worldNum >= data->NumberOfWorlds() || levelNum < 0 ||
        levelNum >= data->WorldStaticData(worldNum).NumberOfLevels())
        return false;
    return data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum)->IsFinished();
}

void WorldSelectionManager::Awake() {
    platform::Time::SetTargetFrameRate(60);
    _gameDataManager = GameDataManager::Instance();
    GameDataManager* data = _gameDataManager.Get();
    if (!data) return;
    const int worlds = std::min(data->NumberOfWorlds(), static_cast<int>(_worldPanels.size()));
    // A world whose first level is finished is open for good: it never plays its unlock.
    bool marked = false;
    // Both loops start at 1: world 0 has no world before it and is not locked.
    for (int w = 1; w < worlds; ++w) {
        WorldDynamicData& world = data->WorldDynamicDataForCurrenctPlayer(w);
        if (!world.UnlockWasShown() && Finished(w, 0)) {
            world.MarkUnlockWasShown();
            marked = true;
        }
    }
    if (marked) data->Save();
    // A world that is due to open is locked here too, so that there is a lock to animate: with
    // world 0 completed and world 1 not yet marked, world 1 starts locked and Open then plays its
    // unlock.
    for (int w = 1; w < worlds; ++w)
        if (!data->WorldDynamicDataForCurrenctPlayer(w).UnlockWasShown() &&
            !data->WorldStaticData(w).IsSpecialAndAlwaysUnlock())
            if (WorldPanel* panel = _worldPanels[static_cast<std::size_t>(w)].Get()) panel->Lock();

    // The recommendation's button goes to the world it was last shown for: one listener.
    if (SimpleAlertController* alert = _RecommendPlayingWorld1BeforeHalloweenAlert.Get())
        alert->AddButtonAction([this] {
            // Goes straight to the level selection, because WorldButtonPressed refuses while an
            // alert is up and would find the recommendation still due.
            if (_pendingRecommendedWorld >= 0) GoToLevelSelection(_pendingRecommendedWorld);
        });
    if (QuillibarCountController* count = _quillibarCountController.Get())
        _subscriptions.push_back(count->ButtonPressedEvent.Subscribe([this] {
            if (SimpleAlertController* alert = _quillibarsCountAlert.Get()) alert->ShowAlert();
        }));
}

void WorldSelectionManager::Start() { StartRoutine(Open(), "Open"); }

void WorldSelectionManager::Update() {
    // Asked anew at each update, so the screen takes input again after an alert closes, whichever
    // way it was closed.
    if (platform::CanvasGroup* group = _screenGroup.Get()) group->SetInteractable(!AlertShown());
}

// The handlers hold `this`, so they must not outlast the object.
void WorldSelectionManager::OnDestroy() { _subscriptions.clear(); }

platform::Routine WorldSelectionManager::Open() {
    _opening = true;
    // Presses are held off here rather than in the button handlers, which do not look at
    // `_opening`.
    if (platform::EventSystem* events = _eventSystem.Get()) events->SetEnabled(false);
    if (QuillibarCountController* count = _quillibarCountController.Get()) {
        GameDataManager* data = _gameDataManager.Get();
        count->SetCount(data ? data->GameDynamicData().CurrentPlayerData().NumberOfCompletedObjectives() : 0);
    }
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetTrigger("MoveUp");
        // A small step right away lets the animator act on the trigger now instead of at its next
        // regular update.
        animator->Update(0.01f);
    }
    PlayMove();
    co_await platform::WaitForSeconds(kOpeningSeconds);
    bool unlocked = false;
    // The completion may come during this call or many frames later. The loop tests the flag
    // first, so with no animation to wait for it costs no frame; input stays off until the
    // completion is called, so every path of UnlockWorldIfNeeded has to call it.
    UnlockWorldIfNeeded([&unlocked] { unlocked = true; });
    while (!unlocked) co_await platform::WaitForNextFrame();
    if (platform::EventSystem* events = _eventSystem.Get()) {
        events->SetEnabled(true);
        // Keys and pads act from their first press: the first world is selected as the row opens.
        if (!events->CurrentSelectedGameObject() && events->FirstSelectedGameObject())
            events->SetSelectedGameObject(events->FirstSelectedGameObject());
    }
    _opening = false;
}

void WorldSelectionManager::UnlockWorldIfNeeded(std::function<void()> completion) {
    GameDataManager* data = _gameDataManager.Get();
    const int worlds = data ? std::min(data->NumberOfWorlds(), static_cast<int>(_worldPanels.size())) : 0;
    for (int w = 1; w < worlds; ++w) {
        WorldDynamicData& world = data->WorldDynamicDataForCurrenctPlayer(w);
        const int previousLevels = data->WorldStaticData(w - 1).NumberOfLevels();
        // An unlock is due when it was not shown yet and the last level of the world before is
        // finished: with 12 levels there, that is level 11. An empty world before it never opens
        // the next one.
        if (world.UnlockWasShown() || previousLevels == 0 || !Finished(w - 1, previousLevels - 1)) continue;
        // Marked and saved before the animation, so leaving in the middle of it does not bring the
        // lock back next time.
        world.MarkUnlockWasShown();
        data->Save();
        // One unlock is handled per opening, and a further world that is due waits for the next
        // one. The panel takes over the completion, hence the return; without a panel, the break
        // leads to the call at the end.
        if (WorldPanel* panel = _worldPanels[static_cast<std::size_t>(w)].Get()) {
            panel->Unlock(std::move(completion));
            return;
        }
        break;
    }
    completion();
}

bool WorldSelectionManager::AlertShown() const {
    for (const auto& alert :
         {_RecommendPlayingWorld1BeforeHalloweenAlert, _quillibarsCountAlert, _lockedWorldAlert})
        if (const SimpleAlertController* a = alert.Get(); a && a->IsShown()) return true;
    return false;
}

void WorldSelectionManager::ShowLockedWorldAlert(int worldNum) {
    SimpleAlertController* alert = _lockedWorldAlert.Get();
    GameDataManager* data = _gameDataManager.Get();
    // World 0 is refused because the message needs the name of a world before it.
    if (!alert || !data || worldNum < 1 || worldNum >= data->NumberOfWorlds()) return;
    // A world opens with the last level of the one before it: the message names that world.
    if (platform::Text* message = _lockedWorldAlertMessage.Get()) {
        const std::string before = VXLocalization::LocalizationManager::LocalizedString(
            "WorldName" + data->WorldStaticData(worldNum - 1).Name());
        message->SetText(VXLocalization::LocalizationManager::Format(
            VXLocalization::LocalizationManager::LocalizedString("WorldSelectionLockedAlert"), {before}));
    }
    alert->ShowAlert();
}

bool WorldSelectionManager::RecommendationIsDue(int worldNum) {
    // The same three finishes count for both worlds, and any one of them ends the recommendation:
    // the last level of either world, or the tutorial's last level in world 0.
    const bool tutorialDone = Finished(0, kLastTuturialLevelNum);
    if (worldNum == kHalloweenWorldNum)
        return !Finished(kHalloweenWorldNum, kLastHalloweenLevelNum) &&
               !Finished(kTavrinWorldNum, kLastTavrinLevelNum) && !tutorialDone;
    if (worldNum == kTavrinWorldNum)
        return !Finished(kTavrinWorldNum, kLastTavrinLevelNum) &&
               !Finished(kHalloweenWorldNum, kLastHalloweenLevelNum) && !tutorialDone;
    return false;
}

void WorldSelectionManager::WorldButtonPressed(int worldNum) {
    // The panel count is the only upper limit here; the limit of the game data is checked by the
    // methods this leads to.
    if (worldNum < 0 || worldNum >= static_cast<int>(_worldPanels.size()) || _leaving || AlertShown()) return;
    WorldPanel* panel = _worldPanels[static_cast<std::size_t>(worldNum)].Get();
    if (!panel) return;
    if (panel->IsLocked()) {
        ShowLockedWorldAlert(worldNum);
        return;
    }
    if (RecommendationIsDue(worldNum)) {
        // With no alert to show, the press falls through and opens the world.
        if (SimpleAlertController* alert = _RecommendPlayingWorld1BeforeHalloweenAlert.Get()) {
            // Set before the alert shows, as the alert's button reads it.
            _pendingRecommendedWorld = worldNum;
            alert->ShowAlert();
            return;
        }
    }
    GoToLevelSelection(worldNum);
}

void WorldSelectionManager::GoToLevelSelection(int worldNum) {
    if (_leaving || GameScenesManager::IsInTransition()) return;
    GameDataManager* data = _gameDataManager.Get();
    if (!data || worldNum < 0 || worldNum >= data->NumberOfWorlds()) return;
    // Raised only after the checks, so a refused call leaves the screen usable. From here on,
    // world buttons and Back are ignored.
    _leaving = true;
    _pendingRecommendedWorld = -1;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    PlayMove();
    // The last played level, when this is the last played world; kept inside the world (an old
    // progress file may name a level the catalogue no longer has).
    const int levels = data->WorldStaticData(worldNum).NumberOfLevels();
    int level = worldNum == data->LastPlayedWorldNumForCurrentPlayer()
                    ? data->LastPlayedLevelNumForCurrentPlayer()
                    : 0;
    // With 12 levels, a stored level 15 becomes 11. The inner max keeps the upper bound at 0 for a
    // world without levels, as clamp needs a range that is not reversed.
    level = std::clamp(level, 0, std::max(levels - 1, 0));
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, worldNum, level, false);
    GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName, kTransitionSeconds);
}

void WorldSelectionManager::BackButtonPressed() {
    // Tested before the alerts, so Back does not close one either once the screen is leaving.
    if (GameScenesManager::IsInTransition() || _leaving) return;
    // Back with an alert up closes the alert.
    for (const auto& alert :
         {_RecommendPlayingWorld1BeforeHalloweenAlert, _quillibarsCountAlert, _lockedWorldAlert})
        if (SimpleAlertController* a = alert.Get(); a && a->IsShown()) {
            a->HideAlert();
            return;
        }
    // Reached only with no alert up; it shuts out a world press during the move down.
    _leaving = true;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    PlayMove();
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionSeconds);
}

}  // namespace game
