/*
 * Keeps a row of randomised tiles around a moving centre by recycling them. Start lays the first
 * stretch with Fill and then adds inactive spares; Update retires tiles beyond the margin and
 * extends a short end through PlaceTile, which prefers an inactive tile to a new one. Configure
 * gives a tile a fresh random position, scale and rotation whenever it is placed. Tiles stay in
 * one list for good, and their active flag alone says whether they are part of the row.
 */
#include "game/visuals/EndlessTilesGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

namespace {
// The least a step along the row advances, so that a random offset can never hold it in place.
constexpr float kMinimumStep = 0.01f;

// r is the full width of the spread: 4 gives a value from -2 to 2.
float Spread(float r) { return platform::CosmeticRandom::Range(-r * 0.5f, r * 0.5f); }
// The range is symmetric as a ratio, so 2 and 0.5 both give 0.5 to 2, and 1 leaves the size alone.
// Zero or less also means no change, which keeps 1 / s from dividing by zero.
float Factor(float s) {
    if (s <= 0.0f) return 1.0f;
    const float low = std::min(s, 1.0f / s), high = std::max(s, 1.0f / s);
    return platform::CosmeticRandom::Range(low, high);
}
}  // namespace

float EndlessTilesGenerator::CenterX() const {
    const platform::Transform* centre = _centerTransform.Get();
    return (centre ? centre->Position().x : 0.0f) + _settings.offsetX;
}

std::size_t EndlessTilesGenerator::ActiveTileCount() const {
    std::size_t n = 0;
    for (const Tile& t : _tiles)
        if (const platform::GameObject* o = t.object.Get(); o && o->ActiveSelf()) ++n;
    return n;
}

std::vector<float> EndlessTilesGenerator::ActiveTileXs() const {
    std::vector<float> xs;
    for (const Tile& t : _tiles)
        if (const platform::GameObject* o = t.object.Get(); o && o->ActiveSelf())
            xs.push_back(o->GetTransform().Position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

void EndlessTilesGenerator::Configure(Tile& tile, float x) {
    platform::GameObject* object = tile.object.Get();
    if (!object) return;
    // Only y and z come from the generator's own position; x is already a world position along the
    // row.
    const platform::Vector3 base = GetTransform().Position();
    const platform::Vector3& o = _settings.randomOffset;
    object->GetTransform().SetParent(&GetTransform(), true);
    object->GetTransform().SetPosition({x + Spread(o.x), base.y + Spread(o.y), base.z + Spread(o.z)});
    const platform::Vector3& s = _settings.randomScale;
    // Starts from the template's scale, not the current one, so repeated reuse does not compound
    // the random factors.
    const platform::Vector3 scale = tile.originalScale;
    object->GetTransform().SetLocalScale(
        {scale.x * Factor(s.x), scale.y * Factor(s.y), scale.z * Factor(s.z)});
    const platform::Vector3& r = _settings.randomRotation;
    const platform::Vector3 euler = tile.originalRotation.EulerAngles();
    object->GetTransform().SetLocalRotation(
        platform::Quaternion::Euler(euler.x + Spread(r.x), euler.y + Spread(r.y), euler.z + Spread(r.z)));
}

platform::GameObject* EndlessTilesGenerator::CreateTile(int number, float x) {
    if (number < 0 || number >= static_cast<int>(_tileTemplates.size()) ||
        !_tileTemplates[static_cast<std::size_t>(number)]) {
        platform::Log::Error("[EndlessTilesGenerator] Trying to create tile with invalid number.");
        return nullptr;
    }
    platform::GameObject& object = _tileTemplates[static_cast<std::size_t>(number)]();
    // The original scale and rotation must be read before Configure overwrites them.
    Tile tile{&object, object.GetTransform().LocalScale(), object.GetTransform().LocalRotation()};
    NumberTag* tag = object.GetComponent<NumberTag>();
    if (!tag) tag = &object.AddComponent<NumberTag>();
    tag->number = number;
    Configure(tile, x);
    _tiles.push_back(tile);
    return &object;
}

float EndlessTilesGenerator::PlaceTile(float x) {
    for (Tile& tile : _tiles) {
        platform::GameObject* object = tile.object.Get();
        // The first inactive tile is taken whichever template it came from, so the order of
        // templates along the row follows reuse as well as chance.
        if (object && !object->ActiveSelf()) {
            object->SetActive(true);
            Configure(tile, x);
            // The position includes the random offset, so callers space the next tile from where
            // this one really is.
            return object->GetTransform().Position().x;
        }
    }
    const int number = platform::CosmeticRandom::Range(0, static_cast<int>(_tileTemplates.size()));
    platform::GameObject* made = CreateTile(number, x);
    return made ? made->GetTransform().Position().x : x;
}

void EndlessTilesGenerator::Fill(float from, float to) {
    float x = from;
    while (x < to) {
        const float actual = PlaceTile(x);
        // With a separator of 5, a tile asked for at 10 that lands at 9 puts the next one at 14.
        // The second argument guarantees progress when a large negative offset would cancel the
        // separator.
        x = std::max(actual + _settings.separator, x + kMinimumStep);
    }
}

void EndlessTilesGenerator::Start() {
    if (_settings.separator <= 0.0f || _tileTemplates.empty()) {
        platform::Log::Error(
            _tileTemplates.empty()
                ? "[EndlessTilesGenerator] No tile templates: the row is left empty."
                : "[EndlessTilesGenerator] A separator of 0 or less cannot lay a row; it is left empty.");
        SetEnabled(false);
        return;
    }
    // As many tiles as the row holds while it follows the centre, so that following it never
    // makes one: the ones not laid yet wait inactive.
    const float margin = _settings.range + _settings.separator + _settings.randomOffset.x * 0.5f;
    // With the default settings the margin is 40 + 5 + 0 = 45, so this gives ceil(90 / 5) + 4 = 22
    // tiles.
    const std::size_t steady = static_cast<std::size_t>(std::ceil(2.0f * margin / _settings.separator)) + 4;
    _tiles.reserve(steady + 8);
    // With the defaults and the centre at 0 this lays tiles at 10, 15, 20, 25, 30 and 35, and the
    // loop below adds 16 spares.
    Fill(_settings.levelStartX, CenterX() + _settings.range);
    while (_tiles.size() < steady) {
        platform::GameObject* spare = CreateTile(
            platform::CosmeticRandom::Range(0, static_cast<int>(_tileTemplates.size())), CenterX());
        // Without this exit a failed creation would leave the list's size unchanged and the loop
        // would never end.
        if (!spare) break;
        spare->SetActive(false);
    }
}

void EndlessTilesGenerator::Update() {
    const float a = CenterX();
    // A new tile is asked for at most one separator beyond the range and may shift by half the
    // random offset. The margin covers both, so a tile just placed is not retired on the next pass
    // while the centre stays put.
    const float margin = _settings.range + _settings.separator + _settings.randomOffset.x * 0.5f;
    bool any = false;
    float lowest = 0.0f, highest = 0.0f;
    for (Tile& tile : _tiles) {
        platform::GameObject* object = tile.object.Get();
        if (!object || !object->ActiveSelf()) continue;
        const float x = object->GetTransform().Position().x;
        if (x > a + margin || x < a - margin) {
            object->SetActive(false);
            continue;
        }
        if (!any) {
            lowest = highest = x;
            any = true;
        } else {
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
    }
    if (!any) {
        // The centre jumped past the whole row.
        Fill(a - _settings.range, a + _settings.range);
        return;
    }
    // Measured from the tiles that survived the pass above. At most one tile is added per frame,
    // and the high end goes first when both are short.
    firstTilePosX = lowest;
    lastTilePosX = highest;
    if (highest < a + _settings.range)
        lastTilePosX = PlaceTile(highest + _settings.separator);
    else if (lowest > a - _settings.range)
        firstTilePosX = PlaceTile(lowest - _settings.separator);
}

}  // namespace game
