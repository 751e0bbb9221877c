/*
 * Swaps a platform's tag and material on waking and puts them back when the lock opens. Awake has
 * to run before Unlock, which restores what Awake saved. Start registers the lock with the manager
 * in between.
 */
#include "game/gameplay/PlatformLock.h"

#include "game/gameplay/PlatformLockManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void PlatformLock::SetPlatform(platform::GameObject* platformGO) { _platformGO = platformGO; }

void PlatformLock::SetPlatformMeshRenderer(platform::MeshRenderer* renderer) {
    _platformMeshRenderer = renderer;
}

void PlatformLock::Awake() {
    platform::GameObject* platformGO = _platformGO.Get();
    if (!platformGO) {
        platform::Log::Error("[PlatformLock] '" + GetGameObject().Name() + "' has no platform to lock");
        return;
    }
    // The tag is read before it is overwritten, otherwise Unlock would restore the locked one.
    _unlockedTag = platformGO->Tag();
    platformGO->SetTag(_lockedTag);
    if (platform::MeshRenderer* renderer = _platformMeshRenderer.Get()) {
        // Saved even when no locked material is set, since Unlock writes it back either way.
        _unlockedMaterial = renderer->GetSharedMaterial();
        if (_lockedMaterial) renderer->SetSharedMaterial(_lockedMaterial);
    }
}

void PlatformLock::Start() {
    if (PlatformLockManager* manager = PlatformLockManager::Instance())
        manager->RegisterUnlockablePlatform(*this);
    else
        platform::Log::Warning("[PlatformLock] No PlatformLockManager in the scene; '" +
                               GetGameObject().Name() + "' stays locked");
}

void PlatformLock::Unlock() {
    if (_unlocked) return;
    // Set before the changes below, so a repeated call returns at once.
    _unlocked = true;
    platform::GameObject* platformGO = _platformGO.Get();
    // This path leaves the locked tag and material in place and this object active.
    if (_hideOnUnlock) {
        if (platformGO) platformGO->SetActive(false);
        return;
    }
    if (platformGO) platformGO->SetTag(_unlockedTag);
    if (platform::MeshRenderer* renderer = _platformMeshRenderer.Get())
        renderer->SetSharedMaterial(_unlockedMaterial);
    GetGameObject().SetActive(false);
}

}  // namespace game
