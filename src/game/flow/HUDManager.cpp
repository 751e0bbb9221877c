/*
 * Passes HUD state from the game's managers to the interface parts given through SetParts. Hiding
 * rests on one flag: SetHideAll tells the animator and blocks the bar's input at once, while the
 * animator's events, handled here, give the input back only when the bar has returned. SetParts
 * has to come before Awake, which subscribes to the animator and the pause button. Update then
 * hands the level time to the top bar.
 */
#include "game/flow/HUDManager.h"

#include <cmath>

#include "game/flow/HUDTopBar.h"
#include "game/flow/TimeManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace game {

void HUDManager::SetParts(const Parts& parts) {
    _animator = parts.animator;
    _topBar = parts.topBar;
    _pauseResumeImage = parts.pauseResumeImage;
    _eventSystem = parts.eventSystem;
    _pauseButton = parts.pauseButton;
    _barGroup = parts.barGroup;
    _pauseResumeShade = parts.pauseResumeShade;
    if (parts.pauseResumeShade) _pauseResumeShadeAlpha = parts.pauseResumeShade->GetColor().a;
}

void HUDManager::Awake() {
    _hideAllAnimatorParam = platform::Animator::StringToHash("HideAll");
    if (platform::Animator* animator = _animator.Get()) {
        // SetHideAll tells the animator only about changes, so the flag has to start from the
        // animator's own value, or the first call could be dropped as no change.
        _hideAll = animator->GetBool(_hideAllAnimatorParam);
        // The bar takes fingers again once it is back in place.
        animator->AddEventHandler("HUDDidShow", [this] {
            // The flag is tested again because a new hide may have been asked for while the bar
            // was still coming in; the late event must not open the bar to input then.
            if (platform::CanvasGroup* group = _barGroup.Get(); group && !_hideAll) {
                group->SetBlocksRaycasts(true);
                group->SetInteractable(true);
            }
        });
        animator->AddEventHandler("HUDDidHide", [this] {
            if (platform::CanvasGroup* group = _barGroup.Get(); group && _hideAll) {
                group->SetBlocksRaycasts(false);
                group->SetInteractable(false);
            }
        });
    }
    if (platform::Button* button = _pauseButton.Get())
        _pauseButtonClick = button->OnClick().Subscribe([this] { PauseButtonWasPressed(); });
    // Progress 1 is the finished state, which turns both countdown images off.
    SetPauseResumeInfo(1.0f);
}

void HUDManager::SetHideAll(bool hide) {
    if (hide != _hideAll)
        if (platform::Animator* animator = _animator.Get()) animator->SetBool(_hideAllAnimatorParam, hide);
    _hideAll = hide;
    if (platform::CanvasGroup* group = _barGroup.Get(); group && hide) {
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void HUDManager::SetShowTopBar(bool show) {
    if (HUDTopBar* bar = _topBar.Get()) bar->SetHide(!show);
}

void HUDManager::SetDisableInteraction(bool disable) {
    if (platform::EventSystem* events = _eventSystem.Get()) events->SetEnabled(!disable);
}

bool HUDManager::DisableInteraction() const {
    platform::EventSystem* events = _eventSystem.Get();
    return events && !events->Enabled();
}

void HUDManager::PauseButtonWasPressed() {
    if (_hideAll) return;
    PauseButtonWasPressedEvent.Invoke();
}

void HUDManager::SetPauseResumeInfo(float progress) {
    // The sine rises and falls again: at progress 0.5 it is 1, so the ring is half filled with
    // alpha 0.5, and near 0 or 1 it is almost 0, so nothing pops in or out. Progress may pass 1,
    // but both images are off by then.
    const float strength = std::sin(progress * 3.14159265f);
    if (platform::Image* shade = _pauseResumeShade.Get()) {
        shade->SetEnabled(progress < 1.0f);
        platform::Color color = shade->GetColor();
        color.a = strength * _pauseResumeShadeAlpha;
        shade->SetColor(color);
    }
    platform::Image* image = _pauseResumeImage.Get();
    if (!image) return;
    image->SetEnabled(progress < 1.0f);
    image->SetFillAmount(1.0f - progress);
    image->SetColor({1.0f, 1.0f, 1.0f, strength * 0.5f});
}

void HUDManager::Update() {
    // Only even frames update the clock, which halves the work of building its text.
    if (StopUpdatingTimeLabel || platform::Time::FrameCount() % 2 != 0) return;
    if (HUDTopBar* bar = _topBar.Get())
        if (TimeManager* time = TimeManager::Instance()) bar->SetElapsedTime(time->LevelElapsedTime());
}

}  // namespace game
