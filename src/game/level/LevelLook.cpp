/*
 * Gives a level's objects their meshes and materials and sets the colours of sky, fog and light.
 * Install registers the LevelLook kept in the application's statics and listens for loaded scenes;
 * on a load the environment's palette goes to the shaders and the runner is dressed. Dress picks a
 * helper by the entry's type, and the helpers fetch shapes from CachedMesh and surfaces from
 * CachedMaterial, so equal objects share one of each. Platforms carry the mesh themselves, while
 * pickups, gates and areas get it on a child object. The caches need a current application.
 */
#include "game/level/LevelLook.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "game/audio/PlayerSounds.h"
#include "game/flow/MainGameParts.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/RandomPlatformColor.h"
#include "game/level/FootstepSounds.h"
#include "game/util/Rotate.h"
#include "game/visuals/MeshBuilder.h"
#include "game/visuals/PlayerLook.h"
#include "game/visuals/Scenery.h"
#include "game/visuals/ScreenEffectsOverlay.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::Vector2;
using platform::Vector3;

constexpr int kPatternId = Material::PropertyToID("_Pattern");
constexpr int kPatternColorId = Material::PropertyToID("_PatternColor");
constexpr int kPatternScaleId = Material::PropertyToID("_PatternScale");
constexpr int kEmissionId = Material::PropertyToID("_EmissionColor");
constexpr int kCullId = Material::PropertyToID("_Cull");

// Red is light and warm, blue deep: the two keep a lightness contrast of 3:1 and more when
// colours are hard to tell apart (red-green colour blindness); the patterns carry the rest.
constexpr Color kRed{1.0f, 0.45f, 0.26f, 1.0f};
constexpr Color kBlue{0.04f, 0.1f, 0.44f, 1.0f};
constexpr Color kNeutral{0.64f, 0.65f, 0.69f, 1.0f};
constexpr Color kDeadly{0.16f, 0.13f, 0.19f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Meshes and materials of one application, shared by every object that looks the same.
struct LookCache {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::tuple<std::string, float, float>, std::shared_ptr<Mesh>> meshes;
    // LevelDresser keeps a plain pointer to this member, so the cache has to stay in place while
    // levels are built.
    LevelLook dresser;
    platform::EventSubscription sceneLoaded;
    std::optional<LocalSettings::GraphicsQualityEnum> graphicsQuality;
};

// Needs a current application; each application has a cache of its own.
LookCache& Cache() { return platform::Application::Current().Statics<LookCache>(); }

// Returns the stored mesh, or has make fill a builder when the kind and size are new. On a hit
// make does not run, so whatever shapes the mesh must show in the key: two 4 by 1 slabs share one
// mesh, and a shape that depended on something else would come out as whichever was asked for
// first. Sizes are compared as exact floats.
template <typename Make>
std::shared_ptr<Mesh> CachedMesh(const std::string& kind, Vector2 size, Make make) {
    auto& meshes = Cache().meshes;
    auto key = std::make_tuple(kind, size.x, size.y);
    auto it = meshes.find(key);
    if (it != meshes.end()) return it->second;
    MeshBuilder builder;
    make(builder);
    return meshes.emplace(key, builder.Build(kind)).first->second;
}

// Works like CachedMesh with the name as the whole key: setup runs only for a name not seen
// before, so each value it uses has to be reflected in the name. The material is shared, and a
// later change to it shows on every object that has it.
template <typename Setup>
std::shared_ptr<Material> CachedMaterial(std::string_view name, Setup setup) {
    auto& materials = Cache().materials;
    if (auto it = materials.find(name); it != materials.end()) return it->second;
    auto material = std::make_shared<Material>("Standard", std::string(name));
    setup(*material);
    return materials.emplace(std::string(name), material).first->second;
}

Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Puts a mesh and material on the object itself (pieces whose transform is their collider's).
void Show(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    // Existing components are reused, so dressing an object again swaps its look instead of adding
    // a second filter or renderer.
    auto* filter = object.GetComponent<platform::MeshFilter>();
    if (!filter) filter = &object.AddComponent<platform::MeshFilter>();
    filter->SetMesh(std::move(mesh));
    auto* renderer = object.GetComponent<platform::MeshRenderer>();
    if (!renderer) renderer = &object.AddComponent<platform::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
}

// A child "Look" object carrying the mesh, for objects whose own transform belongs to gameplay.
GameObject& ShowChild(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      const char* name = "Look") {
    // The child can spin without turning the parent's collider, as the coin's does. It takes the
    // parent's layer as it is now and is not updated here if that changes later.
    GameObject& look = GameObject::Create(name, &object);
    look.SetLayer(object.Layer());
    Show(look, std::move(mesh), std::move(material));
    return look;
}

bool IsColorTag(std::string_view tag) {
    return tag == PlayerColor::kDefaultRedGroundTag || tag == PlayerColor::kDefaultBlueGroundTag ||
           tag == PlayerColor::kDefaultNeutralGroundTag;
}

// A slab: the body and a lighter cap along its top, both spanning the slab's depth.
void BuildSlab(MeshBuilder& b, Vector2 size) {
    // The cap is 0.14 high but at most 30 percent of the slab, so thin slabs keep a body. A slab 1
    // high has its body from -0.5 to 0.36 and its cap from 0.36 to 0.5; one 0.2 high has a cap of
    // 0.06.
    const float cap = std::min(0.14f, size.y * 0.3f);
    b.AddBox({0.0f, -cap * 0.5f, 0.0f}, {size.x, size.y - cap, LevelLook::kSlabDepth},
             {0.86f, 0.86f, 0.86f, 1.0f});
    b.AddBox({0.0f, size.y * 0.5f - cap * 0.5f, 0.0f}, {size.x + 0.04f, cap, LevelLook::kSlabDepth + 0.04f},
             kWhite);
}

// A deadly block: a dark core with spikes along all four sides.
void BuildSpikes(MeshBuilder& b, Vector2 size) {
    // At most 35 percent of the shorter side, so two opposite spikes leave at least 30 percent for
    // the core. A 1 by 1 block gets spikes of 0.22 and a core of 0.56.
    const float spike = std::min(0.22f, std::min(size.x, size.y) * 0.35f);
    const Vector2 core{std::max(size.x - spike * 2.0f, 0.05f), std::max(size.y - spike * 2.0f, 0.05f)};
    b.AddBox({}, {core.x, core.y, LevelLook::kSlabDepth * 0.8f}, {0.8f, 0.8f, 0.8f, 1.0f});
    const Color tip{1.6f, 1.6f, 1.7f, 1.0f};
    auto row = [&](Vector2 from, Vector2 to, Vector2 out) {
        const float length = Vector2::Distance(from, to);
        // Rounds to whole spikes of about 0.28 and then stretches them to fill the edge: 0.56
        // gives two of 0.28, 3.56 gives 13 of about 0.274. A very short edge still gets one.
        const int count = std::max(1, static_cast<int>(std::lround(length / 0.28f)));
        for (int i = 0; i < count; ++i) {
            const Vector2 a = Vector2::Lerp(from, to, static_cast<float>(i) / count);
            const Vector2 c = Vector2::Lerp(from, to, static_cast<float>(i + 1) / count);
            const Vector2 m = (a + c) * 0.5f + out * spike;
            // Counter-clockwise outline of the spike: base, then tip.
            std::vector<Vector2> outline = {a, c, m};
            // The sign of z tells the winding: negative means clockwise, and swapping two corners
            // turns it round. The four rows below already run the right way, so the swap serves a
            // row given in the other direction.
            const Vector3 n = Vector3::Cross(Vector3{c - a}, Vector3{m - a});
            if (n.z < 0.0f) std::swap(outline[1], outline[2]);
            b.AddPrism(outline, -LevelLook::kSlabDepth * 0.35f, LevelLook::kSlabDepth * 0.7f, tip);
        }
    };
    // The spikes stand on the core's edges, so their tips end on the outline of the block: 0.28 +
    // 0.22 = 0.5 for a block 1 wide.
    const float hx = core.x * 0.5f, hy = core.y * 0.5f;
    row({-hx, hy}, {hx, hy}, {0, 1});
    row({hx, -hy}, {-hx, -hy}, {0, -1});
    row({hx, hy}, {hx, -hy}, {1, 0});
    row({-hx, -hy}, {-hx, hy}, {-1, 0});
}

// The kinds in use are 1 on red surfaces, 2 on blue ones and 3 on the finish band, so red and blue
// differ by more than their colour.
void Pattern(Material& m, float kind, Color color, float scale) {
    m.SetFloat(kPatternId, kind);
    m.SetColor(kPatternColorId, color);
    m.SetFloat(kPatternScaleId, scale);
}

// The look of one environment. ApplyEnvironment uses all of it; the scenery gets the sky and fog
// values only.
struct Palette {
    Color skyBottom, skyTop, fog, light, ambient;
    float fogStart, fogEnd;
};

Palette PaletteOf(EnvironmentManager::EnvironmentTypeEnum environment) {
    using E = EnvironmentManager::EnvironmentTypeEnum;
    switch (environment) {
        case E::Jungle:
            return {{0.86f, 0.94f, 0.74f, 1},
                    {0.22f, 0.56f, 0.46f, 1},
                    {0.72f, 0.86f, 0.66f, 1},
                    {0.95f, 0.92f, 0.78f, 1},
                    {0.40f, 0.48f, 0.40f, 1},
                    22.0f,
                    85.0f};
        case E::Halloween:
            return {{0.96f, 0.58f, 0.32f, 1},
                    {0.20f, 0.09f, 0.30f, 1},
                    {0.52f, 0.30f, 0.38f, 1},
                    {0.95f, 0.75f, 0.60f, 1},
                    {0.36f, 0.30f, 0.42f, 1},
                    18.0f,
                    70.0f};
        case E::Tavrin:
            return {{0.97f, 0.87f, 0.72f, 1},
                    {0.44f, 0.36f, 0.72f, 1},
                    {0.86f, 0.77f, 0.76f, 1},
                    {0.98f, 0.90f, 0.80f, 1},
                    {0.44f, 0.42f, 0.52f, 1},
                    24.0f,
                    90.0f};
        case E::Ocean:
            break;
    }
    return {{0.78f, 0.91f, 0.98f, 1},
            {0.18f, 0.50f, 0.86f, 1},
            {0.74f, 0.88f, 0.96f, 1},
            {0.98f, 0.95f, 0.86f, 1},
            {0.42f, 0.47f, 0.56f, 1},
            25.0f,
            95.0f};
}

// Fills one palette per environment, with the enum's number as the index. The loop and the cast
// rely on the environments being numbered 0 to 3, so a new one needs a higher bound here.
SceneryConfig SceneryOfLevels() {
    SceneryConfig config;
    for (int i = 0; i < 4; ++i) {
        const Palette p = PaletteOf(static_cast<EnvironmentManager::EnvironmentTypeEnum>(i));
        config.palettes[static_cast<std::size_t>(i)] = {p.skyBottom, p.skyTop, p.fog, p.fogStart, p.fogEnd};
    }
    config.graphicsQuality = Cache().graphicsQuality;
    return config;
}

void DressRunnerOfScene() {
    MainGameParts* parts = MainGameParts::Instance();
    if (!parts || !parts->PlayerObject()) return;
    platform::Transform* character = parts->PlayerObject()->GetTransform().Find("Character");
    // Asked before DressRunner, which may change the answer. For a runner that came in already
    // dressed the scenery is not built again, so loading a further scene does not double it.
    const bool dressed = character && character->GetGameObject().GetComponent<CharacterAnimsController>();
    LevelLook::DressRunner(*parts->PlayerObject());
    if (!dressed)
        if (platform::Camera* camera = parts->MainCamera()) BuildScenery(*camera, SceneryOfLevels());
    if (!platform::FindObjectOfType<ScreenEffectsOverlay>())
        platform::GameObject::Create("ScreenEffectsOverlay").AddComponent<ScreenEffectsOverlay>();
}

}  // namespace

// Sets the Ocean colours at once, so the shaders have values before a scene names its environment;
// from then on each scene load applies the environment first and dresses the runner after it.
void LevelLook::Install(platform::Application& app) {
    LookCache& cache = app.Statics<LookCache>();
    LevelDresser::Install(app, &cache.dresser);
    ApplyEnvironment(EnvironmentManager::EnvironmentTypeEnum::Ocean);
    cache.sceneLoaded = app.SceneLoadedEvent().Subscribe([](platform::Scene&, platform::LoadSceneModeEnum) {
        // A scene without an EnvironmentManager keeps the colours set last.
        if (EnvironmentManager* environment = EnvironmentManager::Instance())
            ApplyEnvironment(environment->EnvironmentType());
        DressRunnerOfScene();
    });
}

// Only stores the choice. It is read when scenery is built, so this call does not change scenery
// that already stands.
void LevelLook::SetGraphicsQuality(std::optional<LocalSettings::GraphicsQualityEnum> quality) {
    Cache().graphicsQuality = quality;
}

platform::Color LevelLook::ColorOf(QuillibarColor color) {
    return color == QuillibarColor::Red ? kRed : kBlue;
}

platform::Color LevelLook::SkyBottom(EnvironmentManager::EnvironmentTypeEnum environment) {
    return PaletteOf(environment).skyBottom;
}
platform::Color LevelLook::SkyTop(EnvironmentManager::EnvironmentTypeEnum environment) {
    return PaletteOf(environment).skyTop;
}

// The values are global to the shaders and not stored in materials, so a change of environment
// leaves the cached materials as they are.
void LevelLook::ApplyEnvironment(EnvironmentManager::EnvironmentTypeEnum environment) {
    const Palette p = PaletteOf(environment);
    platform::Shader::SetGlobalColor("_SkyBottomColor", p.skyBottom);
    platform::Shader::SetGlobalColor("_SkyTopColor", p.skyTop);
    platform::Shader::SetGlobalColor("_FogColor", p.fog);
    platform::Shader::SetGlobalFloat("_FogStart", p.fogStart);
    platform::Shader::SetGlobalFloat("_FogEnd", p.fogEnd);
    platform::Shader::SetGlobalColor("_LightColor", p.light);
    platform::Shader::SetGlobalColor("_AmbientColor", p.ambient);
    // From the upper left, in front of the level, so that tops and fronts are lit differently.
    platform::Shader::SetGlobalVector("_LightDirection", {0.45f, -0.75f, 0.5f, 0.0f});
}

// Each tag has its own shared material named after it. A tag that is none of the three colour tags
// gets the dark deadly look, a misspelt one included. Locks and random platforms receive their
// materials from here as well.
std::shared_ptr<platform::Material> LevelLook::GroundMaterial(std::string_view tag) {
    return CachedMaterial(std::string("Ground ") + std::string(tag), [&](Material& m) {
        if (tag == PlayerColor::kDefaultRedGroundTag) {
            m.SetColor(kRed);
            m.SetColor(kEmissionId, {0.14f, 0.07f, 0.03f, 1.0f});
            Pattern(m, 1.0f, {1.0f, 0.82f, 0.62f, 0.5f}, 1.6f);
        } else if (tag == PlayerColor::kDefaultBlueGroundTag) {
            m.SetColor(kBlue);
            Pattern(m, 2.0f, {0.22f, 0.36f, 0.85f, 0.4f}, 2.2f);
        } else if (tag == PlayerColor::kDefaultNeutralGroundTag) {
            m.SetColor(kNeutral);
        } else {
            m.SetColor(kDeadly);
            m.SetColor(kEmissionId, {0.10f, 0.0f, 0.02f, 1.0f});
        }
    });
}

void LevelLook::DressGround(GameObject& object, std::string_view tag, Vector2 size) {
    auto mesh = IsColorTag(tag) ? CachedMesh("slab", size, [&](MeshBuilder& b) { BuildSlab(b, size); })
                                : CachedMesh("spikes", size, [&](MeshBuilder& b) { BuildSpikes(b, size); });
    Show(object, std::move(mesh), GroundMaterial(tag));
}

void LevelLook::DressCoin(GameObject& coin) {
    auto mesh = CachedMesh("coin", {}, [](MeshBuilder& b) {
        b.AddCylinderZ({}, 0.24f, 0.06f, kWhite, 28);
        b.AddCylinderZ({}, 0.16f, 0.08f, {0.86f, 0.72f, 0.5f, 1.0f}, 28);  // a raised inner face
    });
    auto material = CachedMaterial("Coin", [](Material& m) {
        m.SetColor({1.0f, 0.78f, 0.22f, 1.0f});
        m.SetColor(kEmissionId, {0.22f, 0.14f, 0.0f, 1.0f});
    });
    GameObject& look = ShowChild(coin, std::move(mesh), std::move(material));
    auto& rotate = look.AddComponent<Rotate>();
    rotate.SetRotationVector({0.0f, 1.0f, 0.0f});
    rotate.SetSpeed(140.0f);
}

void LevelLook::DressCrystal(GameObject& crystal) {
    auto mesh = CachedMesh("crystal", {}, [](MeshBuilder& b) {
        b.AddOctahedron({}, {0.17f, 0.3f, 0.17f}, kWhite);
    });
    auto material = CachedMaterial("Crystal", [](Material& m) {
        m.SetColor({0.35f, 0.92f, 1.0f, 1.0f});
        m.SetColor(kEmissionId, {0.05f, 0.25f, 0.32f, 1.0f});
    });
    GameObject& look = ShowChild(crystal, std::move(mesh), std::move(material));
    auto& rotate = look.AddComponent<Rotate>();
    rotate.SetSpeed(60.0f);
}

// One shape serves all three kinds, and the material tells them apart. A type other than Skate and
// SlowTime is shown as Bolt.
void LevelLook::DressSpeedUp(GameObject& pickup, SpeedUpPickup::SpeedUpPickupTypeEnum type) {
    using T = SpeedUpPickup::SpeedUpPickupTypeEnum;
    const char* name = type == T::Skate      ? "SpeedUp Skate"
                       : type == T::SlowTime ? "SpeedUp SlowTime"
                                             : "SpeedUp Bolt";
    const Color color = type == T::Skate      ? Color{0.35f, 0.9f, 0.45f, 1.0f}
                        : type == T::SlowTime ? Color{0.72f, 0.45f, 1.0f, 1.0f}
                                              : Color{1.0f, 0.62f, 0.12f, 1.0f};
    auto mesh = CachedMesh("speedUp", {}, [](MeshBuilder& b) {
        b.AddEllipsoid({}, {0.3f, 0.3f, 0.3f}, kWhite, 10, 16);
        // Reaches from z = -0.31 to -0.19, so it breaks the surface of the ball, whose radius is
        // 0.3.
        b.AddBox({0, 0, -0.25f}, {0.12f, 0.34f, 0.12f}, {1.8f, 1.8f, 1.8f, 1.0f},
                 platform::Quaternion::Euler(0, 0, -25.0f));  // a bright stroke across the front
    });
    auto material = CachedMaterial(name, [&](Material& m) {
        m.SetColor(color);
        // A quarter of the base colour: the Bolt's (1, 0.62, 0.12) gives (0.25, 0.155, 0.03).
        m.SetColor(kEmissionId, Scaled(color, 0.25f));
    });
    GameObject& look = ShowChild(pickup, std::move(mesh), std::move(material));
    look.AddComponent<Rotate>().SetSpeed(90.0f);
}

void LevelLook::DressCheckpoint(GameObject& checkpoint, QuillibarColor color, Vector2 size) {
    // The post stands behind the runner's path from the respawn point up; the flag at its top.
    auto mesh = CachedMesh("checkpoint", {}, [](MeshBuilder& b) {
        b.AddBox({0.0f, -0.05f, 0.9f}, {0.5f, 0.1f, 0.5f}, {0.55f, 0.55f, 0.6f, 1.0f});
        b.AddBox({0.0f, 1.15f, 0.9f}, {0.09f, 2.3f, 0.09f}, {0.9f, 0.9f, 0.92f, 1.0f});
    });
    auto post = CachedMaterial("Checkpoint post", [](Material& m) { m.SetColor({0.8f, 0.8f, 0.82f, 1.0f}); });
    ShowChild(checkpoint, std::move(mesh), std::move(post), "Post");
    auto flagMesh = CachedMesh("flag", {}, [](MeshBuilder& b) {
        b.AddPrism({{0.05f, 1.65f}, {0.75f, 1.95f}, {0.05f, 2.25f}}, 0.87f, 0.06f, kWhite);
    });
    // The colour is part of the name because the setup runs once per name; under one name every
    // flag would take the colour of the first. The size plays no part, so all posts are equally
    // tall.
    auto flag = CachedMaterial(color == QuillibarColor::Red ? "Checkpoint flag Red" : "Checkpoint flag Blue",
                               [&](Material& m) {
                                   m.SetColor(ColorOf(color));
                                   if (color == QuillibarColor::Red)
                                       Pattern(m, 1.0f, {1.0f, 0.7f, 0.58f, 0.5f}, 6.0f);
                                   else
                                       Pattern(m, 2.0f, {0.72f, 0.86f, 1.0f, 0.55f}, 7.0f);
                               });
    ShowChild(checkpoint, std::move(flagMesh), std::move(flag), "Flag");
    (void)size;
}

void LevelLook::DressFinishGate(GameObject& finish, Vector2 size) {
    const float h = size.y;
    auto mesh = CachedMesh("finishPillars", size, [&](MeshBuilder& b) {
        for (float z : {-1.4f, 1.4f}) b.AddBox({0.0f, 0.0f, z}, {0.3f, h, 0.3f}, kWhite);
    });
    auto pillars = CachedMaterial("Finish pillars", [](Material& m) {
        m.SetColor({0.92f, 0.92f, 0.95f, 1.0f});
    });
    ShowChild(finish, std::move(mesh), std::move(pillars), "Pillars");
    auto band = CachedMesh("finishBand", size, [&](MeshBuilder& b) {
        // Spans the pillars' outer faces, 1.4 + 0.15 = 1.55 to each side of z = 0, and ends level
        // with their tops: for h = 6 it runs from y = 2.3 to 3.
        b.AddBox({0.0f, h * 0.5f - 0.35f, 0.0f}, {0.5f, 0.7f, 3.1f}, kWhite);
    });
    auto chequer = CachedMaterial("Finish band", [](Material& m) {
        m.SetColor({0.98f, 0.98f, 0.98f, 1.0f});
        Pattern(m, 3.0f, {0.08f, 0.08f, 0.1f, 1.0f}, 2.86f);
    });
    ShowChild(finish, std::move(band), std::move(chequer), "Band");
}

void LevelLook::DressGate(GameObject& gate, Vector2 size) {
    auto mesh = CachedMesh("gate", size, [&](MeshBuilder& b) {
        // An arch in the plane of the level: two legs and a half ring of blocks, a slab deep.
        const float w = std::max(size.x, 0.4f), h = std::max(size.y, 0.8f);
        // The legs give up the radius so that legs and half ring together reach h. For 0.5 by 6
        // the radius is 0.25, the legs run 5.75 from y = -3 to 2.75, and the ring's centre line
        // peaks at 3. The floor of 0.1 keeps some leg under a gate about twice as wide as high or
        // wider.
        const float radius = w * 0.5f, thickness = 0.16f, legHeight = std::max(h - radius, 0.1f);
        const float depth = LevelLook::kSlabDepth * 0.9f;
        for (float x : {-radius, radius})
            b.AddBox({x, -h * 0.5f + legHeight * 0.5f, 0.0f}, {thickness, legHeight, depth}, kWhite);
        const int blocks = 10;
        const Vector3 centre{0.0f, -h * 0.5f + legHeight, 0.0f};
        for (int i = 0; i < blocks; ++i) {
            // The middle of block i on the half circle: with 10 blocks the angles are 9, 27 and so
            // on up to 171 degrees.
            const float a = platform::Mathf::kPI * (static_cast<float>(i) + 0.5f) / blocks;
            const Vector3 p = centre + Vector3{std::cos(a) * radius, std::sin(a) * radius, 0.0f};
            // One block's share of the arc plus 0.02, so that neighbouring straight blocks overlap
            // a little along the centre line.
            const float length = platform::Mathf::kPI * radius / blocks + 0.02f;
            // The extra 90 degrees turn the block's long side along the ring; at the top, 90
            // becomes 180 and the block lies level.
            b.AddBox(p, {length, thickness, depth}, kWhite,
                     platform::Quaternion::Euler(0.0f, 0.0f, a * platform::Mathf::kRad2Deg + 90.0f));
        }
    });
    auto material = CachedMaterial("Gate", [](Material& m) {
        m.SetColor({0.85f, 0.7f, 1.0f, 0.45f});
        m.SetColor(kEmissionId, {0.2f, 0.12f, 0.3f, 1.0f});
    });
    ShowChild(gate, std::move(mesh), std::move(material));
}

// The first match decides the tint: NoGravity goes before NoFriction, and that before
// NoAcceleration. An area with several effects shows only the foremost, and an empty mask shows
// white. The material is named by the whole mask, so areas with the same effects share it.
void LevelLook::DressArea(GameObject& area, Vector2 size, int mask) {
    const Color tint = (mask & AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoGravity))
                           ? Color{0.7f, 0.55f, 1.0f, 0.22f}
                       : (mask & AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoFriction))
                           ? Color{0.55f, 0.95f, 1.0f, 0.22f}
                       : (mask & AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoAcceleration))
                           ? Color{1.0f, 0.8f, 0.35f, 0.22f}
                           : Color{1.0f, 1.0f, 1.0f, 0.18f};
    auto mesh = CachedMesh("area", size, [&](MeshBuilder& b) {
        b.AddBox({}, {size.x, size.y, 2.4f}, kWhite);
    });
    auto material = CachedMaterial("Area " + std::to_string(mask), [&](Material& m) {
        m.SetShaderName("Unlit/Transparent");
        m.SetColor(tint);
    });
    ShowChild(area, std::move(mesh), std::move(material));
}

// The colours are those of the platforms, so the runner matches the ground of its colour. Footstep
// sounds are connected only if the built look has both animation events and a character and the
// runner has PlayerSounds.
void LevelLook::DressRunner(GameObject& runner) {
    PlayerLookConfig config;
    config.red = kRed;
    config.blue = kBlue;
    const PlayerLookParts parts = BuildPlayerLook(runner, config);
    if (parts.animEvents && parts.character)
        if (PlayerSounds* sounds = runner.GetComponent<PlayerSounds>())
            parts.character->AddComponent<FootstepSounds>().Connect(*parts.animEvents, *sounds);
}

// Seven characters starting with # are read as hex: #ff8000 gives (1, 0.502, 0). Other text is
// looked up by its exact lower-case name, and an unknown or empty one gives the fallback.
platform::Color LevelLook::ParseColor(std::string_view text, Color fallback) {
    if (text.size() == 7 && text[0] == '#') {
        unsigned r = 0, g = 0, b = 0;
        // The copy supplies the end mark that sscanf needs and a string_view does not promise.
        if (std::sscanf(std::string(text).c_str(), "#%02x%02x%02x", &r, &g, &b) == 3)
            return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
        return fallback;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", kRed},
        {"blue", kBlue},
        {"grey", kNeutral},
        {"gray", kNeutral},
        {"white", kWhite},
        {"green", {0.36f, 0.7f, 0.35f, 1}},
        {"darkgreen", {0.16f, 0.42f, 0.24f, 1}},
        {"brown", {0.5f, 0.34f, 0.22f, 1}},
        {"sand", {0.92f, 0.84f, 0.62f, 1}},
        {"yellow", {1.0f, 0.85f, 0.3f, 1}},
        {"orange", {1.0f, 0.55f, 0.2f, 1}},
        {"purple", {0.55f, 0.35f, 0.75f, 1}},
        {"black", {0.08f, 0.08f, 0.1f, 1}},
        {"cyan", {0.35f, 0.9f, 1.0f, 1}},
        {"stone", {0.55f, 0.55f, 0.6f, 1}},
    };
    for (const Named& n : kNames)
        if (text == n.name) return n.color;
    return fallback;
}

// The shapes are about one unit large around the origin, whatever the entry's size, and go on the
// object itself, so its own transform applies to them. An empty or unknown mesh name gives a box.
void LevelLook::DressDecoration(GameObject& object, std::string_view mesh, std::string_view color) {
    const std::string kind(mesh);
    auto built = CachedMesh("decoration " + kind, {}, [&](MeshBuilder& b) {
        if (kind == "sphere")
            b.AddEllipsoid({}, {0.5f, 0.5f, 0.5f}, kWhite);
        else if (kind == "cylinder" || kind == "pillar")
            b.AddCylinderZ({}, 0.5f, 1.0f, kWhite);
        else if (kind == "crystal")
            b.AddOctahedron({}, {0.5f, 0.5f, 0.5f}, kWhite);
        else if (kind == "rock") {
            b.AddOctahedron({0.0f, 0.0f, 0.0f}, {0.55f, 0.45f, 0.5f}, kWhite);
            b.AddOctahedron({0.25f, -0.1f, 0.1f}, {0.35f, 0.3f, 0.35f}, {0.85f, 0.85f, 0.85f, 1});
        } else if (kind == "tree") {
            b.AddBox({0.0f, -0.25f, 0.0f}, {0.12f, 0.5f, 0.12f}, {0.55f, 0.38f, 0.25f, 1});
            b.AddEllipsoid({0.0f, 0.2f, 0.0f}, {0.4f, 0.32f, 0.4f}, kWhite, 8, 12);
        } else if (kind == "cloud") {
            b.AddEllipsoid({-0.2f, 0.0f, 0.0f}, {0.3f, 0.22f, 0.2f}, kWhite, 8, 12);
            b.AddEllipsoid({0.12f, 0.08f, 0.0f}, {0.34f, 0.28f, 0.22f}, kWhite, 8, 12);
            b.AddEllipsoid({0.35f, -0.04f, 0.0f}, {0.2f, 0.16f, 0.16f}, kWhite, 8, 12);
        } else
            b.AddBox({}, {1.0f, 1.0f, 1.0f}, kWhite);
    });
    const Color c = ParseColor(color, kind == "cloud" ? kWhite : kNeutral);
    char name[64];
    // The name is made from the colour, so decorations of one colour share a material whatever
    // their shape, and grey and gray meet in one. Three decimals keep neighbouring hex steps,
    // 1/255 or about 0.004 apart, distinct. DressHangLine builds the same names and shares these
    // materials.
    std::snprintf(name, sizeof name, "Decoration %.3f %.3f %.3f", c.r, c.g, c.b);
    Show(object, std::move(built), CachedMaterial(name, [&](Material& m) { m.SetColor(c); }));
}

// Picks the look by type. A tutorialRegion or hangPoint matches no branch and gets nothing here;
// the line of a hanging point comes through DressHangLine.
void LevelLook::Dress(GameObject& object, const LevelObjectDescription& entry) {
    const std::string& type = entry.type;
    // A lock sits on its own object built just after its platform; it swaps the materials when
    // it wakes, so it gets the look's materials first.
    auto dressLock = [&](const std::string& lockedTag) {
        // The name is the link between platform and lock, so it must match the one the lock object
        // was created with: entry 7 looks for lock[7] among the scene's root objects. If none is
        // found, no locked material is set.
        const std::string lockName = "lock[" + std::to_string(entry.index) + "]";
        for (GameObject* root : object.GetScene().RootObjects())
            if (root->Name() == lockName)
                if (auto* lock = root->GetComponent<PlatformLock>())
                    lock->SetLockedMaterial(GroundMaterial(lockedTag));
    };
    if (type == "ground" || type == "falling" || type == "sinMoveBody" || type == "sinMoveBodyAndRotation" ||
        type == "spring") {
        DressGround(object, entry.tag, entry.size);
        if (!entry.lockedTag.empty()) dressLock(entry.lockedTag);
    } else if (type == "lock") {
        DressGround(object, entry.tag, entry.size);
        dressLock(entry.lockedTag);
    } else if (type == "randomColor") {
        const bool locked = !entry.tag.empty();
        // With a tag, the platform is dressed as it will look once open, and its lock gets the
        // blue material for the time before. Without a tag it starts blue.
        DressGround(object, locked ? std::string_view(entry.tag) : PlayerColor::kDefaultBlueGroundTag,
                    entry.size);
        if (locked) dressLock(PlayerColor::kDefaultBlueGroundTag);
        if (auto* random = object.GetComponent<RandomPlatformColor>()) {
            random->SetBlueMaterial(GroundMaterial(PlayerColor::kDefaultBlueGroundTag));
            random->SetRedMaterial(GroundMaterial(PlayerColor::kDefaultRedGroundTag));
        }
    } else if (type == "coin") {
        DressCoin(object);
    } else if (type == "crystal") {
        DressCrystal(object);
    } else if (type == "speedUp") {
        using T = SpeedUpPickup::SpeedUpPickupTypeEnum;
        DressSpeedUp(object, entry.kind == "Skate"      ? T::Skate
                             : entry.kind == "SlowTime" ? T::SlowTime
                                                        : T::Bolt);
    } else if (type == "checkpoint") {
        DressCheckpoint(object, entry.color == "Red" ? QuillibarColor::Red : QuillibarColor::Blue,
                        entry.size);
    } else if (type == "gate") {
        DressGate(object, entry.size);
    } else if (type == "area") {
        int mask = 0;
        for (const std::string& name : entry.mask) {
            if (name == "NoAcceleration")
                mask |= AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoAcceleration);
            if (name == "NoFriction") mask |= AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoFriction);
            if (name == "NoGravity") mask |= AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoGravity);
        }
        DressArea(object, entry.size, mask);
    } else if (type == "decoration" || type == "sinMoveDecoration") {
        DressDecoration(object, entry.mesh, entry.color);
    }
}

void LevelLook::DressFinish(GameObject& finish, Vector2 size) { DressFinishGate(finish, size); }

void LevelLook::DressSpringRing(GameObject& ring) {
    auto mesh = CachedMesh("springRing", {}, [](MeshBuilder& b) {
        b.AddEllipsoid({}, {0.22f, 0.05f, 0.22f}, kWhite, 6, 12);
    });
    Show(ring, std::move(mesh), CachedMaterial("Spring steel", [](Material& m) {
             m.SetColor({0.72f, 0.74f, 0.78f, 1.0f});
         }));
}

void LevelLook::DressHangLine(GameObject& object, float length, float thickness,
                              const LevelObjectDescription& entry) {
    // The key's two size fields carry length and thickness. The cylinder's centre lies at half its
    // length, so it starts at the object and runs along +z: a length of 2 spans z = 0 to 2.
    auto mesh = CachedMesh("hangLine", {length, thickness}, [&](MeshBuilder& b) {
        b.AddCylinderZ({0.0f, 0.0f, length * 0.5f}, thickness * 0.5f, length, kWhite, 8);
    });
    const Color c = ParseColor(entry.color, {0.45f, 0.33f, 0.22f, 1.0f});
    char name[64];
    std::snprintf(name, sizeof name, "Decoration %.3f %.3f %.3f", c.r, c.g, c.b);
    Show(object, std::move(mesh), CachedMaterial(name, [&](Material& m) { m.SetColor(c); }));
}

}  // namespace game
