#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace platform

namespace game {

/// Keeps a platform locked until the player has earned it on the level. When created, it saves
/// the platform's material and tag and gives it the locked ones, so a locked platform is ground
/// of the locked tag; before its first frame it registers with the scene's
/// `PlatformLockManager`, which opens it.
///
/// The platform, its renderer and the locked material and tag are set before the component
/// wakes (scene building wakes a whole batch at once). The lock usually sits on its own object
/// (the padlock): opening a lock that keeps its platform deactivates that object.
class PlatformLock : public platform::Component {
public:
    void SetPlatform(platform::GameObject* platformGO);
    /// The platform's renderer whose material is swapped; optional.
    void SetPlatformMeshRenderer(platform::MeshRenderer* renderer);
    void SetLockedMaterial(std::shared_ptr<platform::Material> material) {
        _lockedMaterial = std::move(material);
    }
    void SetLockedTag(std::string tag) { _lockedTag = std::move(tag); }
    /// Opening hides the platform instead of giving it back its own material and tag.
    void SetHideOnUnlock(bool hide) { _hideOnUnlock = hide; }

    bool IsUnlocked() const { return _unlocked; }
    const std::string& UnlockedTag() const { return _unlockedTag; }

    /// Opens the lock; only the first call does anything. Either deactivates the platform
    /// (hide on unlock) or restores its saved material and tag and deactivates this object.
    void Unlock();

    void Awake() override;
    void Start() override;

private:
    platform::Ref<platform::GameObject> _platformGO;
    platform::Ref<platform::MeshRenderer> _platformMeshRenderer;
    std::shared_ptr<platform::Material> _lockedMaterial;
    std::string _lockedTag;
    bool _hideOnUnlock = false;
    bool _unlocked = false;
    /// The platform's own, saved at creation.
    std::shared_ptr<platform::Material> _unlockedMaterial;
    std::string _unlockedTag;
};

}  // namespace game
