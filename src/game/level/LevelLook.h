#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/data/LocalSettings.h"
#include "game/flow/EnvironmentManager.h"
#include "game/gameplay/QuillibarColor.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/level/LevelDresser.h"
#include "platform/core/Math.h"

namespace platform {
class Application;
class GameObject;
class Material;
}  // namespace platform

namespace game {

/// How every kind of level object looks in the window: lit slabs 2 units deep for the ground
/// (red with light diagonal stripes, blue with light dots, neutral plain grey, so that the three
/// differ without colour too), dark spiked blocks for deadly pieces, spinning gold coins, cyan
/// crystals, posts with a flag for checkpoints, a chequered gate at the finish, translucent
/// arches for the switch gates and tinted volumes for the areas, the modelled runner that wears
/// the colour (and the pattern) it has, with its trail and effects, and a sky and fog per environment,
/// with the scenery of `BuildScenery` around each level.
///
/// The `Dress...` functions add the meshes and materials to an object built by the level reader
/// (children named "Look" where the object's own transform must stay free); meshes and materials
/// are shared per application. As the level reader's dresser (`Install`) it dresses each entry
/// of a level file as it is built.
class LevelLook : public LevelDresser {
public:
    /// Depth of the ground slabs along z, world units; the runner runs on their middle (z = 0).
    static constexpr float kSlabDepth = 2.0f;

    /// Installs the look on `app`: the level reader's dresser, and, at every scene load, the
    /// environment's sky, light and fog and the runner's look. Lives as long as `app`.
    static void Install(platform::Application& app);

    /// The graphics quality the scenery's image effects use from the next level on (unset: the
    /// setting's).
    static void SetGraphicsQuality(std::optional<LocalSettings::GraphicsQualityEnum> quality);

    void Dress(platform::GameObject& object, const LevelObjectDescription& entry) override;
    void DressFinish(platform::GameObject& finish, platform::Vector2 size) override;
    /// A flat steel ring of a spring's coil.
    void DressSpringRing(platform::GameObject& ring) override;
    /// A rope (the entry's colour, brown by default) along the object's forward axis.
    void DressHangLine(platform::GameObject& object, float length, float thickness,
                       const LevelObjectDescription& entry) override;

    /// Ground of `tag` (a colour tag, or any other tag: deadly); `size` in world units.
    static void DressGround(platform::GameObject& object, std::string_view tag, platform::Vector2 size);
    static void DressCoin(platform::GameObject& coin);
    static void DressCrystal(platform::GameObject& crystal);
    static void DressSpeedUp(platform::GameObject& pickup, SpeedUpPickup::SpeedUpPickupTypeEnum type);
    static void DressCheckpoint(platform::GameObject& checkpoint, QuillibarColor color,
                                platform::Vector2 size);
    static void DressFinishGate(platform::GameObject& finish, platform::Vector2 size);
    static void DressGate(platform::GameObject& gate, platform::Vector2 size);
    /// `mask`: the area's `AreaAffector::AreaTypeEnum` bits, which pick the tint.
    static void DressArea(platform::GameObject& area, platform::Vector2 size, int mask);
    /// The runner's look (`BuildPlayerLook`): the character on its "Character" child and its effects.
    static void DressRunner(platform::GameObject& runner);
    /// Scenery: `mesh` "box", "sphere", "cylinder", "pillar", "rock", "tree", "cloud" or
    /// "crystal" (others: box) of unit size (the object's scale sizes it); `color` a name
    /// ("red", "blue", "green", ...) or "#rrggbb" (else grey).
    static void DressDecoration(platform::GameObject& object, std::string_view mesh, std::string_view color);

    /// Sets the global sky gradient, light and fog of an environment.
    static void ApplyEnvironment(EnvironmentManager::EnvironmentTypeEnum environment);

    /// The shared material of ground of `tag`.
    static std::shared_ptr<platform::Material> GroundMaterial(std::string_view tag);
    /// The runner's colours, also the checkpoints' flags.
    static platform::Color ColorOf(QuillibarColor color);
    /// The sky's bottom and top colours of an environment (what the window shows where nothing is).
    static platform::Color SkyBottom(EnvironmentManager::EnvironmentTypeEnum environment);
    static platform::Color SkyTop(EnvironmentManager::EnvironmentTypeEnum environment);
    /// A decoration colour by name or "#rrggbb".
    static platform::Color ParseColor(std::string_view text, platform::Color fallback);
};

}  // namespace game
