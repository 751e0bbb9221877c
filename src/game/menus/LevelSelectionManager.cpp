/*
 * Runs a world's level row on two sets of records: the presented ones, which say what the player
 * has already been shown, and the current ones. Start launches the Opening routine, which builds
 * the cards from the presented records and then waits while ContentUpdate, ShowLevelChange and
 * ShowUnlocks hand control to one another through animation callbacks. Their last completion
 * releases Opening, which turns input on. From then on presses and moves end in ChooseLevel,
 * WatchBestRun or BackButtonPressed, and _leaving stops a second departure. Panels are looked up
 * by level number, so that number, the page and the index in _levelPanels must stay the same.
 */
#include "game/menus/LevelSelectionManager.h"

#include <algorithm>

#include "game/applekit/GameCenterManager.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/LevelPanelLocked.h"
#include "game/menus/MainGameSceneLoader.h"
#include "game/menus/QuillibarCountController.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WatchBestRunPanelButton.h"
#include "game/ui/LeaderBoardButtonEventHandler.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/ui/ScrollController.h"
#include "game/ui/ScrollPagination.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using Objective = LevelDynamicData::ObjectiveEnum;

constexpr int kTargetFrameRate = 60;

// Searches depth first in child order and returns the first match, comparing a child before its
// own branch. The root itself is not compared, and null means that no descendant has the name.
platform::Transform* FindInBranch(platform::Transform& root, std::string_view name) {
    for (platform::Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return child;
        if (platform::Transform* found = FindInBranch(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The presented flag switches the record and both counts together, so one call never mixes the two
// views. Callers find what is new by asking twice, once with each flag, and comparing the answers.
LevelPanel::LevelStateEnum LevelSelectionManager::LevelStateForData(bool presented, PlayerDynamicData& player,
                                                                    int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return LevelPanel::LevelStateEnum::Locked;
    WorldDynamicData& world = player.WorldData(worldNum);
    const auto record = presented ? world.PresentedLevelData(levelNum) : world.LevelData(levelNum);
    // A finished level stays finished whatever the unlock rules below would say about it.
    if (record && record->IsFinished()) return LevelPanel::LevelStateEnum::Finished;
    const int finished = presented ? world.NumberOfPresentedFinishedLevels() : world.NumberOfFinishedLevels();
    const int objectives =
        presented ? player.NumberOfPresentedCompletedObjectives() : player.NumberOfCompletedObjectives();
    // Level numbers start at 0, so level 3 needs three finished levels in this world, counted
    // without asking which ones, and level 0 needs none. The objectives are counted for the player
    // as a whole, not for this world. With 3 levels finished and 9 objectives, level 3 opens at a
    // requirement of 9 but stays locked at 10.
    if (finished >= levelNum && objectives >= data->LevelStaticData(worldNum, levelNum).QuillibarsToUnlock())
        return LevelPanel::LevelStateEnum::Unfinished;
    return LevelPanel::LevelStateEnum::Locked;
}

void LevelSelectionManager::Start() {
    platform::Time::SetTargetFrameRate(kTargetFrameRate);
    _gameDataManager = GameDataManager::Instance();
    MenuSoundManager::TouchInstance();
    if (GameCenterManager* center = GameCenterManager::Instance())
        _subscriptions.push_back(center->LocalPlayerDidAuthenticateEvent.Subscribe([this] {
            // Authentication may arrive while the player rests on a page, when no page change
            // would start a load. The wait is therefore started again for the current page, after
            // stopping a pending one so that two do not run side by side.
            if (_parts.scrollPagination) {
                StopRoutine("LeaderboardRest");
                StartRoutine(LeaderboardRest(_parts.scrollPagination->CurrentPage()), "LeaderboardRest");
            }
        }));
    StartRoutine(Opening(), "Opening");
}

// The listeners capture this object, so they are let go when it is destroyed.
void LevelSelectionManager::OnDestroy() { _subscriptions.clear(); }

// Counts what has been shown so far, not what has been earned. The number trails the real one
// until ShowLevelChange has written the new objectives into the presented records, and it is 0
// without a data manager.
int LevelSelectionManager::PresentedObjectives() {
    return _gameDataManager ? _gameDataManager->GameDynamicData()
                                  .CurrentPlayerData()
                                  .NumberOfPresentedCompletedObjectives()
                            : 0;
}

// Two gates move together here: _inputOn is checked by this screen's own handlers, while the event
// system's object is switched for the interface as a whole. Turning input on keeps a selection
// that already exists and takes it for this object only when there is none.
void LevelSelectionManager::SetInput(bool on) {
    _inputOn = on;
    if (_parts.eventSystem) _parts.eventSystem->SetActive(on);
    if (!on) return;
    // Keys and pads go to this screen from the first press.
    if (platform::EventSystem* events = platform::EventSystem::Current();
        events && !events->CurrentSelectedGameObject())
        events->SetSelectedGameObject(&GetGameObject());
}

platform::Routine LevelSelectionManager::Opening() {
    SetInput(false);
    platform::Time::SetTimeScale(1.0f);
    GameDataManager* data = _gameDataManager;
    // With no worlds the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow. Input is turned back on before returning so that the player can
    // still leave the empty screen.
    if (!data || data->NumberOfWorlds() == 0) {
        platform::Log::Error("[LevelSelectionManager] no catalogue to show");
        SetInput(true);
        co_return;
    }
    // Stored numbers may be out of date with the catalogue: keep them within it.
    _worldNum = std::clamp(LevelSelectionSetup::WorldNum(), 0, data->NumberOfWorlds() - 1);
    _numberOfLevels = data->WorldStaticData(_worldNum).NumberOfLevels();
    if (_parts.worldNameText)
        _parts.worldNameText->SetText(
            VXLocalization::LocalizationManager::LocalizedString("LevelSelectionTitle"));
    // The panels must exist before SetUpPanels fills them and attaches their listeners, and both
    // steps need _worldNum and _numberOfLevels set above.
    CreatePanels();
    SetUpPanels();
    if (_parts.scrollPagination) {
        // Setup comes before the subscription, so OnPageChanged hears only of page changes made
        // after the page count is known.
        _parts.scrollPagination->Setup(_numberOfLevels, panelWidth);
        _subscriptions.push_back(_parts.scrollPagination->CurrentPageDidChangeEvent.Subscribe(
            [this](int page) { OnPageChanged(page); }));
    }
    if (QuillibarCountController* count = _parts.quillibarCountController) {
        // Starts from the presented count, so that ShowLevelChange can step it up as new
        // objectives pop in.
        count->SetCount(PresentedObjectives());
        _subscriptions.push_back(count->ButtonPressedEvent.Subscribe([this] {
            if (_inputOn && _parts.quillibarsCountAlert) _parts.quillibarsCountAlert->ShowAlert();
        }));
    }
    PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
    int firstChanged = -1;
    // Stops at the first level whose two records differ, the same one ContentUpdate will pick
    // later. The row thus already stands on that level during the intro; if nothing differs it
    // opens on the stored level number, which JumpToPage clamps.
    for (int i = 0; i < _numberOfLevels && firstChanged < 0; ++i)
        if (!player.WorldData(_worldNum).PresentedLevelData(i)->Equals(
                player.WorldData(_worldNum).LevelData(i).get()))
            firstChanged = i;
    JumpToPage(firstChanged >= 0 ? firstChanged : LevelSelectionSetup::LevelNum());

    platform::Animator* animator = _parts.animator;
    switch (LevelSelectionSetup::IntroAnimation()) {
        case LevelSelectionSetup::IntroAnimationType::FadeFromBlack:
            if (animator) {
                animator->SetTrigger("FadeFromBlack");
                // The animator is stepped by hand straight after the trigger, so the intro does
                // not have to wait for its next regular update.
                animator->Advance(0.01f);
            }
            co_await platform::WaitForSeconds(kIntroWaitSeconds);
            break;
        case LevelSelectionSetup::IntroAnimationType::MoveUp:
            if (animator) {
                animator->SetTrigger("MoveUp");
                animator->Advance(0.01f);
            }
            if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
            co_await platform::WaitForSeconds(kIntroWaitSeconds);
            break;
        case LevelSelectionSetup::IntroAnimationType::None:
            break;
    }

    // Must be read before ContentUpdate, which overwrites the presented records. Read afterwards,
    // a first finish of the last level would look like one already shown, and the move to the next
    // world would not happen.
    const int lastLevel = _numberOfLevels - 1;
    const bool lastWasPresentedFinished =
        lastLevel >= 0 && player.WorldData(_worldNum).PresentedLevelData(lastLevel)->IsFinished();
    // Cleared before the call because the completion can run inside it, as it does when no record
    // differs. In that case the wait is skipped; otherwise the routine sleeps until the chain of
    // animation callbacks sets the flag.
    _contentUpdateDone = false;
    ContentUpdate([this] { _contentUpdateDone = true; });
    if (!_contentUpdateDone) co_await platform::WaitUntil([this] { return _contentUpdateDone; });

    SetInput(true);
    // The whole row is filled from the cache alone. A load that may go beyond the cache is left to
    // LeaderboardRest, for the page the player stays on.
    for (int i = 0; i < _numberOfLevels; ++i) LoadLeaderboard(i, true);
    // A level that could not be started brought the player back here: say so.
    if (!MainGameSceneLoader::TakeLoadFailureNotice().empty() && _parts.loadFailedAlert)
        _parts.loadFailedAlert->ShowAlert();
    OpeningDidFinishEvent.Invoke();
    // The world's last level finished for the first time: on to the next world's unlock.
    const bool lastWorld = _worldNum >= data->NumberOfWorlds() - 1;
    // The changed level must be the last one, and its finish must be new. In a world of 10 levels
    // that is level 9 going from unfinished to finished; collecting one more objective there on a
    // replay leaves lastWasPresentedFinished true, so the screen stays.
    if (!lastWorld && lastLevel >= 0 && _changedLevel == lastLevel && !lastWasPresentedFinished &&
        player.WorldData(_worldNum).LevelData(lastLevel)->IsFinished())
        BackButtonPressed();
}

void LevelSelectionManager::CreatePanels() {
    if (!_parts.container) return;
    // The test is for a long screen: 2400 by 1080 gives about 2.22 and takes the narrow template,
    // 1920 by 1080 gives about 1.78 and takes the ordinary one. The height is checked first to
    // avoid dividing by zero.
    const bool narrow =
        platform::Screen::Height() > 0 &&
        static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height()) > 2.0f;
    const std::string& templateName = narrow ? _parts.narrowLevelPanelTemplate : _parts.levelPanelTemplate;
    const float w = _parts.scrollController ? _parts.scrollController->Width() : 0.0f;
    // The margin c centres the first and last panels in the view, and d lets a panel's content
    // reach past its page on both sides. With a view 1000 wide, pages of 400 and content of 460, c
    // is 300 and d is 30. Five levels then make a container 2600 wide, with panel 0 from 270 to
    // 730, centred on 500, and panel 4 centred on 2100, which is 500 from the right end.
    const float c = (w - panelWidth) / 2.0f;
    const float d = (panelContentWidth - panelWidth) / 2.0f;
    _parts.container->SetSizeWithCurrentAnchors(
        platform::RectTransform::AxisEnum::Horizontal,
        panelWidth * static_cast<float>(_numberOfLevels) + w - panelWidth);
    for (int i = 0; i < _numberOfLevels; ++i) {
        platform::GameObject* object =
            platform::Templates::Current().Instantiate(templateName, &_parts.container->GetTransform());
        LevelPanel* panel = object ? object->GetComponent<LevelPanel>() : nullptr;
        auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
        if (!panel || !rect) {
            platform::Log::Error("[LevelSelectionManager] the level panel template makes no panel");
            // An empty entry holds the place of a panel that could not be made, so the later ones
            // keep an index equal to their level number. This is why users of _levelPanels check
            // for null.
            _levelPanels.emplace_back();
            continue;
        }
        object->GetTransform().SetAsLastSibling();
        const float fi = static_cast<float>(i);
        // Anchored to the container's left edge and stretched over its full height, so the
        // horizontal offsets below are plain distances from that edge and the vertical ones are 0.
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({c + panelWidth * fi - d, 0});
        rect->SetOffsetMax({c + panelWidth * (fi + 1) + d, 0});
        _levelPanels.emplace_back(panel);
    }
}

int LevelSelectionManager::QuillibarsShownOnCard(int levelNum) {
    // A locked card shows the collected items it needs only while they are what it lacks (as its
    // alert does); one that waits for earlier levels alone shows the plain lock.
    const int needed = _gameDataManager->LevelStaticData(_worldNum, levelNum).QuillibarsToUnlock();
    // With 12 needed and 9 presented the card shows 12; once 12 are presented it shows 0, the
    // plain lock. The comparison uses the presented count, so a card can change while objectives
    // are popping in.
    return PresentedObjectives() < needed ? needed : 0;
}

void LevelSelectionManager::RefreshLockedCards() {
    for (int i = 0; i < _numberOfLevels; ++i)
        if (LevelPanel* panel = _levelPanels[static_cast<std::size_t>(i)].Get(); panel && panel->Locked())
            panel->Locked()->SetQuillibarsToUnlock(QuillibarsShownOnCard(i));
}

// State, progress and objectives come from the presented records, so each card first looks as the
// player last saw it and the animations have something to change. The time and its medal are taken
// from the current record at once.
void LevelSelectionManager::SetUpPanels() {
    GameDataManager* data = _gameDataManager;
    PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
    for (int i = 0; i < _numberOfLevels; ++i) {
        LevelPanel* panel = _levelPanels[static_cast<std::size_t>(i)].Get();
        if (!panel) continue;
        const LevelStaticData& level = data->LevelStaticData(_worldNum, i);
        const auto presented = player.WorldData(_worldNum).PresentedLevelData(i);
        const auto current = player.WorldData(_worldNum).LevelData(i);
        panel->SetInitialState(
            VXLocalization::LocalizationManager::LocalizedString("LevelName" + level.LevelID()), _worldNum, i,
            level.IsTutorial(), LevelStateForData(true, player, _worldNum, i), presented->Progress(),
            current->Time(), presented->Objective(Objective::Coins),
            presented->Objective(Objective::Crystals), presented->Objective(Objective::NoColorSwitch),
            level.MedalTypeForTime(current->Time()), QuillibarsShownOnCard(i));
        // Captures the level number by value, since the listener outlives this loop. The input
        // check belongs here because ChooseLevel does not look at _inputOn itself.
        _subscriptions.push_back(panel->MainButtonPressedEvent.Subscribe([this, i] {
            if (!_inputOn) return;
            ChooseLevel(i);
        }));
        if (auto* watch = panel->GetGameObject().GetComponent<WatchBestRunPanelButton>())
            _subscriptions.push_back(watch->PressedEvent.Subscribe([this, watch] { WatchBestRun(*watch); }));
        _subscriptions.push_back(
            panel->LeaderboardButtonPressedEvent.Subscribe([this](const std::string& id) {
                if (!_inputOn) return;
                if (GameCenterManager* center = GameCenterManager::Instance())
                    center->PresentLeaderboardViewController(id);
            }));
    }
}

// The page is clamped because it can come from a stored number that the world no longer has. The
// early return for an empty row also keeps the clamp's bounds in order.
void LevelSelectionManager::JumpToPage(int page) {
    if (_numberOfLevels <= 0 || !_parts.scrollController) return;
    page = std::clamp(page, 0, _numberOfLevels - 1);
    const float x = _parts.scrollController->NormalizedHorizontalPosForPage(page, panelWidth);
    _parts.scrollController->SetNormalizedPosition({x, 0});
    // The target is moved along with the position, so the scroller is not left heading for an
    // earlier target.
    _parts.scrollController->SetNormalizedTargetPosX(x);
}

// Handles the first differing level and passes the completion on to the end of its animations.
// Further differing levels keep their old presented records and so can be shown on a later visit.
// With no difference the completion runs before this method returns.
void LevelSelectionManager::ContentUpdate(std::function<void()> completion) {
    PlayerDynamicData& player = _gameDataManager->GameDynamicData().CurrentPlayerData();
    WorldDynamicData& world = player.WorldData(_worldNum);
    for (int i = 0; i < _numberOfLevels; ++i) {
        if (world.PresentedLevelData(i)->Equals(world.LevelData(i).get())) continue;
        _changedLevel = i;
        JumpToPage(i);
        // Only this level's change is shown on this visit; the unlocks it brought follow.
        ShowLevelChange(i, [this, i, completion = std::move(completion)]() mutable {
            ShowUnlocks(i, std::move(completion));
        });
        return;
    }
    completion();
}

void LevelSelectionManager::ShowLevelChange(int levelNum, std::function<void()> completion) {
    GameDataManager* data = _gameDataManager;
    PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
    const auto presentedState = LevelStateForData(true, player, _worldNum, levelNum);
    const auto currentState = LevelStateForData(false, player, _worldNum, levelNum);
    const auto presented = data->PresentedLevelDynamicDataForCurrentPlayer(_worldNum, levelNum);
    const auto current = data->LevelDynamicDataForCurrentPlayer(_worldNum, levelNum);
    LevelPanel* panel = _levelPanels[static_cast<std::size_t>(levelNum)].Get();
    const LevelStaticData& level = data->LevelStaticData(_worldNum, levelNum);
    auto again = [this, levelNum, completion]() { ShowLevelChange(levelNum, completion); };
    using State = LevelPanel::LevelStateEnum;
    // Called before the matching animation starts. If the record were left unwritten, the next
    // pass would find the same difference again and repeat it without end.
    auto setPresented = [&](std::shared_ptr<const LevelDynamicData> record) {
        data->SetPresentedLevelDynamicDataForCurrentPlayer(_worldNum, levelNum, std::move(record));
    };

    if (panel && presentedState == State::Unfinished && currentState == State::Unfinished &&
        presented->Progress() != current->Progress()) {
        setPresented(LevelDynamicData::LevelDynamicDataWithProgressAndFinished(
            *presented, current->Progress(), current->IsFinished()));
        panel->AnimateProgressChange(current->Progress(), again);
        return;
    }
    if (panel && presentedState == State::Unfinished && currentState == State::Finished) {
        setPresented(LevelDynamicData::LevelDynamicDataWithProgressAndFinished(
            *presented, current->Progress(), current->IsFinished()));
        const bool tutorial = level.IsTutorial();
        const float time = current->Time();
        // Read from the presented record, so the finish shows only objectives the player has
        // already seen. New ones are left for the next passes, which pop them one at a time.
        const bool o0 = presented->Objective(Objective::Coins),
                   o1 = presented->Objective(Objective::Crystals),
                   o2 = presented->Objective(Objective::NoColorSwitch);
        const Medal::MedalTypeEnum medal = level.MedalTypeForTime(time);
        // The panel may be gone by the time the ring is full, so the callback holds a reference it
        // can test instead of a bare pointer. The other values are copied because this call's
        // locals will have ended.
        platform::Ref<LevelPanel> ref(panel);
        panel->AnimateProgressChange(1.0f, [ref, tutorial, time, o0, o1, o2, medal, again] {
            LevelPanel* p = ref.Get();
            if (!p) return;
            if (tutorial)
                p->AnimateFinishTutorial(again);
            else
                p->AnimateFinishLevel(time, o0, o1, o2, medal, again);
        });
        return;
    }
    if (panel && presentedState == State::Finished && currentState == State::Finished) {
        // Takes one new objective per pass and returns, so the pops follow one another. The index
        // o serves both as the enumerator and as the number of the pop method, so reordering the
        // enum would make the wrong objective pop.
        for (int o = 0; o < LevelDynamicData::kNumberOfObjectives; ++o) {
            const auto objective = static_cast<Objective>(o);
            if (!current->Objective(objective) || presented->Objective(objective)) continue;
            if (objective == Objective::Coins)
                setPresented(LevelDynamicData::LevelDynamicDataWithCoinsObjective(*presented, true));
            else if (objective == Objective::Crystals)
                setPresented(LevelDynamicData::LevelDynamicDataWithCrystalsObjective(*presented, true));
            else
                setPresented(LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(*presented, true));
            // Comes after the record is written, so the count already includes this objective.
            // That can also satisfy a locked card: one needing 12 changes from the number to the
            // plain lock as the count goes from 11 to 12.
            if (QuillibarCountController* count = _parts.quillibarCountController) {
                count->SetCount(PresentedObjectives());
                count->ShowCountChange();
                RefreshLockedCards();
            }
            if (o == 0) panel->PopObjective0(again);
            if (o == 1) panel->PopObjective1(again);
            if (o == 2) panel->PopObjective2(again);
            return;
        }
    }
    // Reached when nothing is left to animate. Differences without an animation of their own, such
    // as a new time, are taken over here in one step, which makes the two records equal and ends
    // the passes.
    setPresented(current);
    completion();
}

// Compares what a card shows with the level's current state, and opens one card at a time from
// left to right, calling itself from the next level when the animation ends. The search starts at
// the changed level itself, since that card may still be showing a lock.
void LevelSelectionManager::ShowUnlocks(int fromLevel, std::function<void()> completion) {
    PlayerDynamicData& player = _gameDataManager->GameDynamicData().CurrentPlayerData();
    for (int j = std::max(fromLevel, 0); j < _numberOfLevels; ++j) {
        LevelPanel* panel = _levelPanels[static_cast<std::size_t>(j)].Get();
        if (!panel || panel->LevelState() != LevelPanel::LevelStateEnum::Locked ||
            LevelStateForData(false, player, _worldNum, j) != LevelPanel::LevelStateEnum::Unfinished)
            continue;
        const float progress = _gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, j)->Progress();
        platform::Ref<LevelPanel> ref(panel);
        auto unlock = [this, ref, j, progress, completion = std::move(completion)]() mutable {
            LevelPanel* p = ref.Get();
            // If the panel has gone during the scroll the chain ends here, but the completion
            // still runs; without it Opening would wait forever and input would stay off.
            if (!p) return completion();
            p->AnimateUnlock(progress, [this, j, completion = std::move(completion)]() mutable {
                ShowUnlocks(j + 1, std::move(completion));
            });
        };
        // The card is scrolled into view first and unlocked on arrival. Without a scroller the
        // unlock runs at once, so the chain goes on either way.
        if (_parts.scrollController) {
            _parts.scrollController->ScrollToNormalizedPosition(
                {_parts.scrollController->NormalizedHorizontalPosForPage(j, panelWidth), 0},
                kUnlockScrollSeconds, std::move(unlock));
        } else {
            unlock();
        }
        return;
    }
    completion();
}

// Loads for levels that are finished in the current records, are no tutorial and have a
// leaderboard ID; other calls, including a page outside the row, do nothing.
void LevelSelectionManager::LoadLeaderboard(int levelNum, bool onlyFromCache) {
    if (levelNum < 0 || levelNum >= _numberOfLevels || !_gameDataManager) return;
    LevelPanel* panel = _levelPanels[static_cast<std::size_t>(levelNum)].Get();
    const LevelStaticData& level = _gameDataManager->LevelStaticData(_worldNum, levelNum);
    if (!panel || level.IsTutorial() ||
        !_gameDataManager->LevelDynamicDataForCurrentPlayer(_worldNum, levelNum)->IsFinished())
        return;
    const std::string id = level.LeaderboardID();
    if (!id.empty()) panel->LoadLeaderboardData(id, onlyFromCache);
}

void LevelSelectionManager::OnPageChanged(int page) {
    if (_parts.leftButton) _parts.leftButton->SetActive(page > 0);
    if (_parts.rightButton) _parts.rightButton->SetActive(page < _numberOfLevels - 1);
    // Each page change restarts the wait, so paging quickly from 2 to 6 asks for level 6 alone,
    // once the row has rested there for 0.7 seconds.
    StopRoutine("LeaderboardRest");
    StartRoutine(LeaderboardRest(page), "LeaderboardRest");
}

platform::Routine LevelSelectionManager::LeaderboardRest(int page) {
    co_await platform::WaitForSeconds(kLeaderboardRestSeconds);
    // The page is compared again after the wait, in case the row has moved on in the meantime.
    if (_parts.scrollPagination && _parts.scrollPagination->CurrentPage() == page)
        LoadLeaderboard(page, false);
}

// Decides by the current records, not the presented ones. Input is the caller's concern, but
// _leaving and the range are checked here, so a page number can be passed in as it is.
void LevelSelectionManager::ChooseLevel(int levelNum) {
    if (_leaving || levelNum < 0 || levelNum >= _numberOfLevels || !_gameDataManager) return;
    PlayerDynamicData& player = _gameDataManager->GameDynamicData().CurrentPlayerData();
    if (LevelStateForData(false, player, _worldNum, levelNum) == LevelPanel::LevelStateEnum::Locked) {
        // Say what is missing: collected objectives, or only earlier levels.
        const int needed = _gameDataManager->LevelStaticData(_worldNum, levelNum).QuillibarsToUnlock();
        // With 12 needed and 9 completed the alert speaks of objectives. With 12 completed, or a
        // requirement of 0, the lock can only come from earlier levels, so the simple alert is
        // used.
        const bool lacksObjectives = needed > 0 && player.NumberOfCompletedObjectives() < needed;
        SimpleAlertController* alert =
            lacksObjectives ? _parts.needQuillibarsToUnlockAlert : _parts.simpleUnlockAlert;
        if (alert) alert->ShowAlert();
        return;
    }
    // Checked before the music, input and animation are touched, so a choice made during a scene
    // change leaves nothing to undo.
    if (GameScenesManager::IsInTransition()) return;
    if (MusicManager* music = MusicManager::Instance()) music->FadeToNothing();
    SetInput(false);
    if (_parts.animator) _parts.animator->SetTrigger("FadeOut");
    _leaving = true;
    // A false result means that the level does not start. The steps after it then undo _leaving,
    // the fade and the input lock, or the player would be stuck on a dark screen.
    if (MainGameSceneLoader::TouchInstance()->LoadMainGameScene(_worldNum, levelNum,
                                                                kLoadLevelTransitionSeconds))
        return;
    // The level cannot be started: back to the row, with a word to the player.
    _leaving = false;
    if (_parts.animator) _parts.animator->SetTrigger("FadeFromBlack");
    SetInput(true);
    // Taken now because the alert follows directly; a notice left waiting would raise the same
    // alert again at the next Opening.
    MainGameSceneLoader::TakeLoadFailureNotice();
    if (_parts.loadFailedAlert) _parts.loadFailedAlert->ShowAlert();
}

void LevelSelectionManager::WatchBestRun(WatchBestRunPanelButton& watch) {
    // Press stands last so that it is called only when input is on and the screen is not already
    // leaving. If it returns false, the music, input and fade stay as they were.
    if (!_inputOn || _leaving || !watch.Press()) return;
    // Leaving for the level, as a choice of it does; the watch comes back here at its end.
    if (MusicManager* music = MusicManager::Instance()) music->FadeToNothing();
    _leaving = true;
    SetInput(false);
    if (_parts.animator) _parts.animator->SetTrigger("FadeOut");
}

// Does no checks of its own and does not reset _leaving; BackButtonPressed makes sure first that
// the departure can go ahead.
void LevelSelectionManager::Leave() {
    _leaving = true;
    SetInput(false);
    if (_parts.animator) _parts.animator->SetTrigger("MoveDown");
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kWorldSelectionSceneName, kBackTransitionSeconds);
}

void LevelSelectionManager::BackButtonPressed() {
    if (_leaving || GameScenesManager::IsInTransition()) return;
    // The target scene is looked up before Leave, because Leave turns input off and plays the exit
    // with no way back.
    if (!platform::Application::Current().HasScene(GameScenesManager::kWorldSelectionSceneName)) {
        platform::Log::Warning("[LevelSelectionManager] no world selection to go back to");
        return;
    }
    Leave();
}

void LevelSelectionManager::LeftButtonPressed() {
    // OnMove calls this too, so arrow clicks and key or pad moves share the same check and the
    // same paging.
    if (!_inputOn || !_parts.scrollPagination) return;
    _parts.scrollPagination->ScrollToPreviousPage();
    SelectRow();
}

void LevelSelectionManager::RightButtonPressed() {
    if (!_inputOn || !_parts.scrollPagination) return;
    _parts.scrollPagination->ScrollToNextPage();
    SelectRow();
}

void LevelSelectionManager::SelectRow() {
    // An arrow clicked with the mouse took the selection as it was pressed; keys and pads page
    // the row, so they go on from the row, not from the arrow.
    if (platform::EventSystem* events = platform::EventSystem::Current();
        events && events->CurrentSelectedGameObject() != &GetGameObject())
        events->SetSelectedGameObject(&GetGameObject());
}

void LevelSelectionManager::GameCenterButtonPressed() {
    if (GameCenterManager* center = GameCenterManager::Instance()) center->PresentGameCenterViewController();
}

void LevelSelectionManager::OnMove(platform::AxisEventData& data) {
    if (!_inputOn) return;
    platform::EventSystem* events = platform::EventSystem::Current();
    switch (data.moveDir) {
        case platform::MoveDirectionEnum::Left:
            LeftButtonPressed();
            break;
        case platform::MoveDirectionEnum::Right:
            RightButtonPressed();
            break;
        case platform::MoveDirectionEnum::Up:
            // Without a first selected object the selection stays on the row.
            if (events && events->FirstSelectedGameObject())
                events->SetSelectedGameObject(events->FirstSelectedGameObject());
            break;
        case platform::MoveDirectionEnum::Down: {
            if (!events || !_parts.scrollPagination) break;
            const int page = _parts.scrollPagination->CurrentPage();
            // The page is used as an index just below, so one outside the row ends the move here.
            if (page < 0 || page >= _numberOfLevels) break;
            LevelPanel* panel = _levelPanels[static_cast<std::size_t>(page)].Get();
            platform::Transform* slot = panel && panel->GetParts().leaderboardSlot
                                            ? &panel->GetParts().leaderboardSlot->GetTransform()
                                            : nullptr;
            platform::Transform* button = slot ? FindInBranch(*slot, "LeaderboardButton") : nullptr;
            // "Watch best run", when the card offers it, lies below the leaderboard's button.
            const WatchBestRunPanelButton* watch =
                panel ? panel->GetGameObject().GetComponent<WatchBestRunPanelButton>() : nullptr;
            platform::GameObject* watchButton = watch && watch->Offered() && watch->GetButton()
                                                    ? &watch->GetButton()->GetGameObject()
                                                    : nullptr;
            // A hidden leaderboard button is passed over, and the selection goes to the watch
            // button instead if the card offers one. If neither is there, the row keeps the
            // selection.
            if (button && button->GetGameObject().ActiveInHierarchy()) {
                if (auto* moves = button->GetGameObject().GetComponent<LeaderBoardButtonEventHandler>())
                    moves->SetBelow(watchButton);
                events->SetSelectedGameObject(&button->GetGameObject());
            } else if (watchButton) {
                events->SetSelectedGameObject(watchButton);
            }
            break;
        }
        default:
            break;
    }
}

// The click sounds for a locked level as well, since ChooseLevel answers that with an alert.
void LevelSelectionManager::OnSubmit(platform::BaseEventData&) {
    if (!_inputOn || !_parts.scrollPagination) return;
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
    ChooseLevel(_parts.scrollPagination->CurrentPage());
}

void LevelSelectionManager::OnCancel(platform::BaseEventData&) {
    // The input check is made here because BackButtonPressed does not make it; cancel is thus
    // ignored while the opening's changes are still playing.
    if (_inputOn) BackButtonPressed();
}

}  // namespace game
