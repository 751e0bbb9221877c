#pragma once

#include <functional>
#include <vector>

#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// Which template a tile was made from.
class NumberTag : public platform::Component {
public:
    int number = 0;
};

/// An endless row of background tiles along x around a centre (the camera): randomised copies
/// of a few templates, `_separator` apart, kept within `_range` of the centre. Before the first
/// frame the row is laid from `_levelStartX` to the centre + range; each frame tiles that fall
/// out of range are deactivated and one tile is placed at whichever end of the row is short,
/// reusing an inactive tile before making a new one (the row makes
/// the tiles it needs while following the centre before the first frame). When the centre jumps past every
/// tile the row is rebuilt around it at once. A separator of 0 or less, or no templates, is refused: the
/// generator logs it and disables itself (the row could never advance).
class EndlessTilesGenerator : public platform::Component {
public:
    /// Makes one instance of a template, placed by the generator.
    using Template = std::function<platform::GameObject&()>;

    struct Settings {
        float offsetX = 0.0f;
        float levelStartX = 10.0f;
        float range = 40.0f;
        float separator = 5.0f;
        platform::Vector3 randomOffset;
        platform::Vector3 randomScale{1.0f, 1.0f, 1.0f};
        platform::Vector3 randomRotation;  ///< degrees
    };

    void SetCenterTransform(platform::Transform* centre) { _centerTransform = centre; }
    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetTileTemplates(std::vector<Template> templates) { _tileTemplates = std::move(templates); }

    /// Creates a tile from template `number` at `x`; an invalid number logs and creates nothing.
    platform::GameObject* CreateTile(int number, float x);

    /// Active tiles' x positions, lowest and highest (for tests).
    float FirstTilePosX() const { return firstTilePosX; }
    float LastTilePosX() const { return lastTilePosX; }
    std::size_t TileCount() const { return _tiles.size(); }
    std::size_t ActiveTileCount() const;
    /// The x of every active tile, sorted (for tests; allocates).
    std::vector<float> ActiveTileXs() const;

    void Start() override;
    void Update() override;

private:
    struct Tile {
        platform::Ref<platform::GameObject> object;
        platform::Vector3 originalScale;
        platform::Quaternion originalRotation;
    };
    float CenterX() const;
    void Configure(Tile& tile, float x);
    /// Places a tile at `x` (reusing an inactive one); returns the x it got.
    float PlaceTile(float x);
    void Fill(float from, float to);

    TransformRef _centerTransform;
    Settings _settings;
    std::vector<Template> _tileTemplates;
    std::vector<Tile> _tiles;
    float lastTilePosX = 0.0f;
    float firstTilePosX = 0.0f;
};

}  // namespace game
