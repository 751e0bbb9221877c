#pragma once

#include <vector>

#include "game/util/Singleton.h"
#include "platform/core/Object.h"

namespace game {

class PlatformLock;

/// Opens the locked platforms of the level. One per level scene; every lock registers itself
/// before its first frame.
///
/// Unlocking is one-way for the life of the scene, and a lock that registers after
/// `UnlockAllPlatforms` is opened at registration, so the outcome does not depend on whether the
/// gameplay manager or the locks start first.
class PlatformLockManager : public Singleton<PlatformLockManager> {
public:
    /// Adds the lock; opens it at once when the manager is already unlocked. A lock registered
    /// twice is kept once.
    void RegisterUnlockablePlatform(PlatformLock& lock);

    /// Opens every registered lock that still exists. Only the first call does anything.
    void UnlockAllPlatforms();

    bool Unlocked() const { return _unlocked; }
    int NumberOfRegisteredLocks() const { return static_cast<int>(_platformLocks.size()); }

private:
    bool _unlocked = false;
    /// Entries read as none once their lock is destroyed.
    std::vector<platform::Ref<PlatformLock>> _platformLocks;
};

}  // namespace game
