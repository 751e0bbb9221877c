#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class WorldLock;

/// One world's panel on the world selection: its picture and, while the world is locked, the
/// lock over it, made from the template `_worldLockTemplate` under the picture.
class WorldPanel : public platform::Component {
public:
    static constexpr const char* kWorldLockName = "World Lock";

    /// Set before the object wakes.
    void Setup(std::string worldLockTemplate, platform::GameObject* image) {
        _worldLockTemplate = std::move(worldLockTemplate);
        _image = image;
    }

    bool IsLocked() const { return _isLocked; }
    /// Puts the lock on (nothing when it is on already).
    void Lock();
    /// Plays the lock's unlock and then calls `completion`; at once when not locked.
    void Unlock(std::function<void()> completion);
    /// The lock while there is one.
    WorldLock* CurrentLock() const { return _worldLock.Get(); }

private:
    std::string _worldLockTemplate;
    /// The world picture, parent of the lock.
    platform::Ref<platform::GameObject> _image;
    platform::Ref<WorldLock> _worldLock;
    bool _isLocked = false;
};

}  // namespace game
