/*
 * Connects named animator events to one-shot menu sounds. Start binds each event name to a method
 * of the component; when the animation raises the event, that method fetches the sound manager
 * through Sounds and forwards to it. The level panel's controller runs the base Start first, so it
 * answers to the base's four events as well as its own four. Without an animator on the object
 * nothing is bound.
 */
#include "game/audio/AnimationSoundControllers.h"

#include "game/audio/MenuSoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

// Looks the manager up again for as long as the cached reference is empty, so one that appears
// after Start is still found. The result can be null, which is why the callers test it.
MenuSoundManager* LevelCompleteAnimationSoundController::Sounds() {
    if (!_menuSoundManager) _menuSoundManager = MenuSoundManager::Instance();
    return _menuSoundManager.Get();
}

void LevelCompleteAnimationSoundController::BindEvents() {
    auto* animator = GetGameObject().GetComponent<platform::Animator>();
    if (!animator) return;
    animator->AddEventHandler("MoveTransitionSound", [this] { MoveTransitionSound(); });
    animator->AddEventHandler("Woosh0Sound", [this] { Woosh0Sound(); });
    animator->AddEventHandler("Woosh1Sound", [this] { Woosh1Sound(); });
    animator->AddEventHandler("RevealObjectivesSound", [this] { RevealObjectivesSound(); });
}

void LevelCompleteAnimationSoundController::Start() {
    Sounds();
    BindEvents();
}

void LevelCompleteAnimationSoundController::MoveTransitionSound() {
    if (auto* s = Sounds()) s->PlayMenuMoveTransition();
}
void LevelCompleteAnimationSoundController::Woosh0Sound() {
    if (auto* s = Sounds()) s->PlayWoosh0Sound();
}
void LevelCompleteAnimationSoundController::Woosh1Sound() {
    if (auto* s = Sounds()) s->PlayWoosh1Sound();
}
void LevelCompleteAnimationSoundController::RevealObjectivesSound() {
    if (auto* s = Sounds()) s->PlayRevealObjectives();
}

void LevelPanelAnimationSoundController::Start() {
    LevelCompleteAnimationSoundController::Start();
    // The base class keeps no pointer to the animator, so it is fetched a second time here.
    auto* animator = GetGameObject().GetComponent<platform::Animator>();
    if (!animator) return;
    animator->AddEventHandler("UnlockLockSound", [this] { UnlockLockSound(); });
    animator->AddEventHandler("Objective0Sound", [this] { Objective0Sound(); });
    animator->AddEventHandler("Objective1Sound", [this] { Objective1Sound(); });
    animator->AddEventHandler("Objective2Sound", [this] { Objective2Sound(); });
}

void LevelPanelAnimationSoundController::UnlockLockSound() {
    if (auto* s = Sounds()) s->PlayUnlockLock();
}
void LevelPanelAnimationSoundController::Objective0Sound() {
    if (auto* s = Sounds()) s->PlayObjective0Sound();
}
void LevelPanelAnimationSoundController::Objective1Sound() {
    if (auto* s = Sounds()) s->PlayObjective1Sound();
}
void LevelPanelAnimationSoundController::Objective2Sound() {
    if (auto* s = Sounds()) s->PlayObjective2Sound();
}

}  // namespace game
