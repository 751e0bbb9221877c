/*
 * Turns a show or hide request into an animator bool and, when hiding, an optional timed
 * deactivation. Awake has to run first, because it looks up the bool's id and takes the starting
 * state from the animator.
 */
#include "game/util/ShowHideAnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void ShowHideAnimationController::Awake() {
    _showId = platform::Animator::StringToHash("Show");
    if (!_animator) _animator = GetGameObject().GetComponent<platform::Animator>();
    if (platform::Animator* animator = _animator.Get()) _show = animator->GetBool(_showId);
}

void ShowHideAnimationController::SetShow(bool show) {
    if (show == _show) return;
    GetGameObject().SetActive(true);
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(_showId, show);
    // A pending deactivation is cancelled on both paths, so showing again during the delay keeps
    // the object active.
    StopRoutine(_deactivation);
    _deactivation = {};
    if (!show && _settings.deactivateSelfAfterDelay) _deactivation = StartRoutine(DeactivateLater());
    _show = show;
}

platform::Routine ShowHideAnimationController::DeactivateLater() {
    if (_settings.unscaledTime)
        co_await platform::WaitForSecondsRealtime(_settings.deactivationDelay);
    else
        co_await platform::WaitForSeconds(_settings.deactivationDelay);
    GetGameObject().SetActive(false);
}

}  // namespace game
