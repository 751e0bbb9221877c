#pragma once

#include "game/level/LevelDescription.h"

namespace platform {
class Application;
class GameObject;
}  // namespace platform

namespace game {

/// Gives the objects of a built level their looks (meshes, materials). Headless runs have
/// none; the window installs one. Owned by whoever installs it, which keeps it alive while
/// levels are built.
class LevelDresser {
public:
    virtual ~LevelDresser() = default;
    /// `object` was built for `entry`; its collider and components are in place.
    virtual void Dress(platform::GameObject& object, const LevelObjectDescription& entry) = 0;
    /// The finish of the level.
    virtual void DressFinish(platform::GameObject& finish, platform::Vector2 size) = 0;

    /// The dresser of the current application, or none.
    static LevelDresser* Current();
    static void Install(platform::Application& app, LevelDresser* dresser);
};

}  // namespace game
