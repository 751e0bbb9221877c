/*
 * Runs the pause menu around the _showMenu flag. ShowMenu fills in the texts, enables the canvas
 * and starts the animation; the animator's events then finish the job, opening the buttons to
 * input after showing and turning the canvas off after hiding. Button clicks pass through Press,
 * which filters them and raises the matching public event. The menu does not hide itself or change
 * the level: that is left to whoever listens to the events and calls HideMenu.
 */
#include "game/ui/PauseMenuManager.h"

#include <string>

#include "game/audio/MenuSoundManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/PauseObjective.h"
#include "game/util/LevelNumber.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// The size tag wraps only the slash and the total, so 3 of 10 shows the 3 in the element's own
// size and the rest at size 30.
std::string CountText(int picked, int total) {
    return std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
}

}  // namespace

// Call this before Awake, which attaches the click and animator handlers to the parts it finds at
// that moment; a button set later would get none. Parts may be null, as each use checks for it.
void PauseMenuManager::SetParts(const Parts& parts) {
    _animator = parts.animator;
    _objective0 = parts.objectives[0];
    _objective1 = parts.objectives[1];
    _objective2 = parts.objectives[2];
    _homeButton = parts.homeButton;
    _restartButton = parts.restartButton;
    _continueButton = parts.continueButton;
    _canvas = parts.canvas;
    _group = parts.group;
    _levelName = parts.levelName;
}

PauseObjective* PauseMenuManager::Objective(int index) const {
    switch (index) {
        case 0:
            return _objective0.Get();
        case 1:
            return _objective1.Get();
        case 2:
            return _objective2.Get();
        default:
            return nullptr;
    }
}

void PauseMenuManager::Awake() {
    if (platform::Button* button = _homeButton.Get())
        _homeClick = button->OnClick().Subscribe([this] { HomeButtonPressed(); });
    if (platform::Button* button = _restartButton.Get())
        _restartClick = button->OnClick().Subscribe([this] { RestartButtonPressed(); });
    if (platform::Button* button = _continueButton.Get())
        _continueClick = button->OnClick().Subscribe([this] { ContinueButtonPressed(); });
    if (platform::Animator* animator = _animator.Get()) {
        // The buttons take input once the menu is in place; the hidden menu costs nothing to draw.
        animator->AddEventHandler("PauseMenuDidShow", [this] {
            // The menu may have been hidden again, or left, before this event arrives; a late one
            // must not reopen the input.
            if (platform::CanvasGroup* group = _group.Get(); group && _showMenu && !_left) {
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
        });
        animator->AddEventHandler("PauseMenuDidHide", [this] {
            // If the menu was reopened during the hide animation, _showMenu is true again and the
            // canvas has to stay on.
            if (platform::Canvas* canvas = _canvas.Get(); canvas && !_showMenu) canvas->SetEnabled(false);
        });
    }
    if (platform::CanvasGroup* group = _group.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

// A call while the menu is shown returns at once, so it refreshes neither the counts nor the
// opening time. The counts come from the caller's running attempt, the completed and locked states
// from the player's stored record.
void PauseMenuManager::ShowMenu(int worldNum, int levelNum, int pickedCoinsCount, int totalCoins,
                                int pickedCrystalsCount, int totalCrystals) {
    if (_showMenu) return;
    _showMenu = true;
    // Real time, since a game clock stopped by the pause would never get past the guard in
    // AcceptsPresses.
    _showMenuTime = platform::Time::RealtimeSinceStartup();

    GameDataManager* data = GameDataManager::Instance();
    // Without a data manager a default-constructed record stands in, so the objectives below are
    // filled in the same way.
    const std::shared_ptr<const LevelDynamicData> record =
        data ? data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum)
             : std::make_shared<LevelDynamicData>();
    using Objective = LevelDynamicData::ObjectiveEnum;
    // A completed objective shows its check mark alone: its count no longer matters.
    if (PauseObjective* coins = _objective0.Get()) {
        const bool done = record->Objective(Objective::Coins);
        coins->SetCompleted(done);
        coins->SetObjectiveText(done ? "" : CountText(pickedCoinsCount, totalCoins));
    }
    if (PauseObjective* crystals = _objective1.Get()) {
        const bool done = record->Objective(Objective::Crystals);
        crystals->SetCompleted(done);
        crystals->SetObjectiveText(done ? "" : CountText(pickedCrystalsCount, totalCrystals));
    }
    if (PauseObjective* noSwitch = _objective2.Get()) {
        // Lock and check mark are set independently, each from its own answer of the record.
        noSwitch->SetLocked(!record->CanCompleteNoColorSwitchObjective());
        noSwitch->SetCompleted(record->Objective(Objective::NoColorSwitch));
    }

    // The localization key needs the level's ID from the static data, so without a data manager
    // the old name stays.
    if (platform::Text* name = _levelName.Get(); name && data) {
        const std::string& id = data->LevelStaticData(worldNum, levelNum).LevelID();
        // The two escaped bytes are a middle dot in UTF-8. The name is looked up under "LevelName"
        // followed directly by the ID.
        name->SetText(LevelNumber::Text(worldNum, levelNum) + "  \xC2\xB7  " +
                      VXLocalization::LocalizationManager::LocalizedString("LevelName" + id));
    }
    // The canvas may still be off from the last "PauseMenuDidHide", so it is enabled before the
    // animation starts.
    if (platform::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
    // The dimmed level behind takes the taps already; the buttons wait for "PauseMenuDidShow".
    if (platform::CanvasGroup* group = _group.Get()) group->SetBlocksRaycasts(true);
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetBool("ShowMenu", true);
        if (data && data->LevelStaticData(worldNum, levelNum).IsTutorial()) animator->SetTrigger("Tutorial");
        // This step comes after the bool and the trigger are set, so that it already runs with
        // them.
        animator->Advance(0.01f);
    }
    // A controller or the keyboard starts on Continue.
    if (platform::EventSystem* events = platform::EventSystem::Current())
        if (platform::Button* button = _continueButton.Get()) {
            // Both the first and the current selection are set here; HideMenu clears both, so that
            // no hidden button stays selected.
            events->SetFirstSelectedGameObject(&button->GetGameObject());
            events->SetSelectedGameObject(&button->GetGameObject());
        }
}

// Input ends at once, but the canvas stays enabled until "PauseMenuDidHide", or the hide animation
// would not be seen.
void PauseMenuManager::HideMenu() {
    if (!_showMenu) return;
    _showMenu = false;
    if (platform::CanvasGroup* group = _group.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (platform::Animator* animator = _animator.Get()) animator->SetBool("ShowMenu", false);
    if (platform::EventSystem* events = platform::EventSystem::Current()) {
        events->SetSelectedGameObject(nullptr);
        events->SetFirstSelectedGameObject(nullptr);
    }
}

// The comparison is strict: for a menu opened at 12.0 s, a press at 12.5 s is refused and one at
// 12.6 s counts.
bool PauseMenuManager::AcceptsPresses() const {
    return _showMenu && !_left &&
           platform::Time::RealtimeSinceStartup() - _showMenuTime > static_cast<double>(kPressGuardSeconds);
}

// The single gate for all three buttons, also when their public methods are called directly. A
// refused press makes no sound and raises no event.
void PauseMenuManager::Press(platform::Event<>& event, bool leaves) {
    if (!AcceptsPresses()) return;
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
    if (leaves) {
        // Set before the event is raised, so a press made from inside a listener is already
        // refused. Nothing in this class clears the flag again, so reopening the menu does not
        // bring the buttons back.
        _left = true;
        if (platform::CanvasGroup* group = _group.Get()) group->SetInteractable(false);
    }
    event.Invoke();
}

void PauseMenuManager::HomeButtonPressed() { Press(HomeButtonPressedEvent, true); }
void PauseMenuManager::RestartButtonPressed() { Press(RestartButtonPressedEvent, true); }
// Continue leaves the menu's state alone: until a listener calls HideMenu, further presses still
// count.
void PauseMenuManager::ContinueButtonPressed() { Press(ContinueButtonPressedEvent, false); }

}  // namespace game
