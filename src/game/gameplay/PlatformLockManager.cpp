#include "game/gameplay/PlatformLockManager.h"

#include <algorithm>

#include "game/gameplay/PlatformLock.h"

namespace game {

void PlatformLockManager::RegisterUnlockablePlatform(PlatformLock& lock) {
    const bool known = std::any_of(_platformLocks.begin(), _platformLocks.end(),
                                   [&](const platform::Ref<PlatformLock>& entry) { return entry == &lock; });
    if (!known) _platformLocks.emplace_back(&lock);
    if (_unlocked) lock.Unlock();
}

void PlatformLockManager::UnlockAllPlatforms() {
    if (_unlocked) return;
    _unlocked = true;
    // By index: a lock's unlock deactivates objects, and nothing may count on that never
    // reaching code that registers another lock.
    for (std::size_t i = 0; i < _platformLocks.size(); ++i)
        if (PlatformLock* lock = _platformLocks[i].Get()) lock->Unlock();
}

}  // namespace game
