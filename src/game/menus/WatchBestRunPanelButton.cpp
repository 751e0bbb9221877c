/*
 * Turns a panel's finished state into a visible button, and an approved press into a replay. Awake
 * hides the button, Start calls Offer at once or leaves it to the panel's FinishShownEvent, and
 * Offer raises `_offered`, which both the click handler and Press test. The click itself starts
 * nothing: a listener of PressedEvent has to call Press.
 */
#include "game/menus/WatchBestRunPanelButton.h"

#include "game/bestrun/BestRuns.h"
#include "game/flow/GameScenesManager.h"
#include "game/menus/LevelPanel.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game {

void WatchBestRunPanelButton::SetParts(LevelPanel* panel, platform::Button* button,
                                       platform::RectTransform* mainButton) {
    _panel = panel;
    _button = button;
    _mainButton = mainButton;
}

void WatchBestRunPanelButton::Awake() {
    if (platform::Button* button = _button.Get()) {
        button->GetGameObject().SetActive(false);
        _clickSubscription = button->OnClick().Subscribe([this] {
            if (_offered) PressedEvent.Invoke();
        });
    }
}

void WatchBestRunPanelButton::Start() {
    // The panel has its level by now: the screen sets it up as it makes it, before any frame.
    LevelPanel* panel = _panel.Get();
    // A negative world number marks a panel without a level, so there is no run to look up and the
    // button stays hidden.
    if (!panel || panel->WorldNum() < 0) return;
    if (panel->ShowsFinished())
        Offer();
    else
        _finishSubscription = panel->FinishShownEvent.Subscribe([this] { Offer(); });
}

void WatchBestRunPanelButton::Offer() {
    _finishSubscription.Reset();
    const LevelPanel* panel = _panel.Get();
    // The `_offered` test also protects the shift below, which is relative to the current
    // position: a main button at x 0 goes to -54, and a second pass would take it to -108.
    if (_offered || !panel || !BestRuns::HasWatchableRun(panel->WorldNum(), panel->LevelNum())) return;
    _offered = true;
    if (platform::Button* button = _button.Get()) button->GetGameObject().SetActive(true);
    if (platform::RectTransform* main = _mainButton.Get())
        main->SetAnchoredPosition(main->AnchoredPosition() - platform::Vector2{kMainButtonShift, 0.0f});
}

void WatchBestRunPanelButton::OnDestroy() {
    _clickSubscription.Reset();
    _finishSubscription.Reset();
}

bool WatchBestRunPanelButton::Press() {
    const LevelPanel* panel = _panel.Get();
    if (!_offered || !panel || GameScenesManager::IsInTransition()) return false;
    const int world = panel->WorldNum(), level = panel->LevelNum();
    // The callback keeps the two numbers and not the panel, which may be gone by the time the run
    // ends.
    return BestRuns::Watch(world, level, kTransitionSeconds, [world, level] {
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack, world, level,
                                   false);
        GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName, kTransitionSeconds);
    });
}

}  // namespace game
