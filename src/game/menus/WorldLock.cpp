/*
 * Takes one unlock from its start to the removal of the lock's object, with two ways to end it:
 * the animator's event and the time-out in Update. Whichever comes first clears `_unlocking`, and
 * the other then does nothing.
 */
#include "game/menus/WorldLock.h"

#include "game/audio/MenuSoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void WorldLock::SetAnimator(platform::Animator* animator, float unlockSeconds) {
    _animator = animator;
    _unlockSeconds = unlockSeconds;
}

void WorldLock::Awake() {
    if (platform::Animator* animator = _animator.Get())
        animator->AddEventHandler(kUnlockFinishedEvent, [this] { UnlockAnimationDidFinish(); });
}

void WorldLock::Unlock(std::function<void()> completion) {
    _completion = std::move(completion);
    _unlocking = true;
    _elapsed = 0.0f;
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayUnlockLock();
    // Without an animator the completion runs before this method returns.
    if (platform::Animator* animator = _animator.Get())
        animator->SetEnabled(true);
    else
        UnlockAnimationDidFinish();
}

void WorldLock::Update() {
    if (!_unlocking) return;
    _elapsed += platform::Time::DeltaTime();
    // With the default clip length of 1 s, this steps in once more than 2 s have passed.
    if (_elapsed > _unlockSeconds + kGraceSeconds) {
        platform::Log::Warning("[WorldLock] the unlock animation did not report its end; finishing it");
        UnlockAnimationDidFinish();
    }
}

void WorldLock::UnlockAnimationDidFinish() {
    if (!_unlocking) return;
    _unlocking = false;
    // Taken out of the member before the call, so the lock holds no completion while it runs.
    std::function<void()> completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
    platform::Destroy(GetGameObject());
}

}  // namespace game
