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
    /// One ring of a spring's drawn coil, made when the level wakes.
    virtual void DressSpringRing(platform::GameObject& ring) { (void)ring; }
    /// The line of a hanging point, from the object along its forward axis (z, which the hanging
    /// point turns towards what it holds), `length` long and `thickness` wide.
    virtual void DressHangLine(platform::GameObject& object, float length, float thickness,
                               const LevelObjectDescription& entry) {
        (void)object, (void)length, (void)thickness, (void)entry;
    }

    /// The dresser of the current application, or none.
    static LevelDresser* Current();
    static void Install(platform::Application& app, LevelDresser* dresser);
};

}  // namespace game
