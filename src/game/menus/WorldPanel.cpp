/*
 * Keeps the locked state apart from the lock object that shows it, so a panel whose lock could not
 * be made still counts as locked and can still be unlocked.
 */
#include "game/menus/WorldPanel.h"

#include "game/menus/WorldLock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

namespace game {

void WorldPanel::Lock() {
    if (_isLocked) return;
    _isLocked = true;
    platform::GameObject* image = _image.Get();
    platform::GameObject* lock = platform::Templates::Current().Instantiate(
        _worldLockTemplate, image ? &image->GetTransform() : nullptr);
    if (!lock) return;
    lock->SetName(kWorldLockName);
    _worldLock = lock->GetComponent<WorldLock>();
    if (!_worldLock) platform::Log::Error("[WorldPanel] the lock template has no WorldLock");
}

void WorldPanel::Unlock(std::function<void()> completion) {
    if (!_isLocked) {
        if (completion) completion();
        return;
    }
    // Cleared before the animation, so the panel already counts as open while the lock is still
    // visible.
    _isLocked = false;
    WorldLock* lock = _worldLock.Get();
    // The completion must come even with no lock to animate, as the caller may be waiting for it.
    if (!lock) {
        if (completion) completion();
        return;
    }
    lock->Unlock([completion = std::move(completion)] {
        if (completion) completion();
    });
}

}  // namespace game
