/*
 * Builds the backdrop of a level for the current environment: sky, fog, water, two mountain
 * ranges, a row of background pieces and the camera's effects. The pictures are painted in code
 * and registered by name first, because the sky and the effects refer to them by name.
 * `BuildScenery` then takes the palette, `LookOf` and `DecorOf` for the environment and hangs the
 * objects under one root, except the sky, which goes under the camera's yaw object when there is
 * one. Shapes and pictures vary through `Hash`, which keeps no state, so the same inputs give the
 * same scenery.
 */
#include "game/visuals/Scenery.h"

#include <cmath>
#include <vector>

#include "game/visuals/BGMountain.h"
#include "game/visuals/EndlessTilesGenerator.h"
#include "game/visuals/FixedFollow.h"
#include "game/visuals/MainEffect.h"
#include "game/visuals/MeshBuilder.h"
#include "game/visuals/ReflectionPlane.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Vector2;
using platform::Vector3;
using E = EnvironmentManager::EnvironmentTypeEnum;

constexpr Color kWhite{1, 1, 1, 1};
// Indexed by the environment's numeric value: `EnsureTextures` casts the index to the enum, and
// the palettes and fog colours use the same order. Reordering one of them alone would pair a sky
// with the wrong colours.
constexpr const char* kSkyNames[4] = {"Sky/Ocean", "Sky/Jungle", "Sky/Halloween", "Sky/Tavrin"};
constexpr const char* kNoiseName = "Noise";
constexpr int kNoiseSize = 64;

// A repeatable pseudo-random value in [0, 1) for painting (not a random stream: the same
// pictures on every run).
float Hash(float x, float y) {
    // The large factor leaves the fraction of the sine looking random. Subtracting the floor also
    // brings negatives into range: -2.25 - (-3) = 0.75.
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}
// Smooth noise: hashes the four corners of the unit cell around the point and blends between them.
// The weights 3f² - 2f³ have zero slope at 0 and 1, so cell borders leave no creases.
float ValueNoise(float x, float y) {
    const float ix = std::floor(x), iy = std::floor(y), fx = x - ix, fy = y - iy;
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    // Bilinear blend written out. With ux = uy = 1 the terms cancel down to d, and with both 0
    // only a is left.
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}
// Sums five layers of noise, each about twice as fine and half as strong as the last. The weights
// 0.5 to 0.03125 add up to 0.96875, so the result stays below 1. The factor 2.03 instead of 2
// keeps the layers' grids from lining up.
float Fbm(float x, float y) {
    float sum = 0, amp = 0.5f;
    for (int i = 0; i < 5; ++i) {
        sum += ValueNoise(x, y) * amp;
        x *= 2.03f, y *= 2.03f, amp *= 0.5f;
    }
    return sum;
}
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The sky picture: the gradient, a sun (or a moon), clouds or stars, bottom row first in memory
// order reversed (rows run from the top down).
std::shared_ptr<platform::Texture> PaintSky(E environment, const SceneryPalette& p) {
    const int w = 512, h = 256;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    const bool night = environment == E::Halloween;
    const Vector2 sun = night ? Vector2{0.72f, 0.72f}
                              : (environment == E::Tavrin ? Vector2{0.3f, 0.55f} : Vector2{0.78f, 0.62f});
    const Color sunColor = night ? Color{1.0f, 0.95f, 0.8f, 1} : Color{1.0f, 0.97f, 0.85f, 1};
    for (int y = 0; y < h; ++y) {
        const float v = 1.0f - static_cast<float>(y) / (h - 1);  // 0 at the bottom, 1 at the top
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / (w - 1);
            // The horizon sits at the middle; the lower half fades to the fog.
            const float t = std::clamp((v - 0.5f) * 2.2f, 0.0f, 1.0f);
            // The gradient starts at the horizon and reaches `skyTop` at v of about 0.95; the
            // power below 1 makes it leave the bottom colour sooner.
            Color c = Mix(p.skyBottom, p.skyTop, std::pow(t, 0.8f));
            // At v = 0.5 both formulas give `skyBottom`, so the halves join without a seam.
            if (v < 0.5f) c = Mix(p.fog, p.skyBottom, std::clamp(v * 2.0f, 0.0f, 1.0f));
            // The picture is twice as wide as it is high, so the horizontal distance is doubled to
            // keep the sun or moon round.
            const float dx = (u - sun.x) * 2.0f, dy = v - sun.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Strongest at the centre, 0.35 * 1.1 = 0.385 of the sun colour, and gone at distance
            // 0.35.
            c = Mix(c, sunColor, std::clamp(0.35f - d, 0.0f, 0.35f) * 1.1f);  // glow
            if (night) {
                // The disc is solid out to 0.047 and fades to nothing at 0.055, which softens its
                // edge.
                if (d < 0.055f) c = Mix(c, sunColor, 1.0f - std::clamp((d - 0.047f) / 0.008f, 0.0f, 1.0f));
                // Painted after the disc so the blotches lie on it, and cut at 0.05, inside the
                // soft edge.
                const float crater = ValueNoise(u * 90.0f, v * 45.0f);
                if (d < 0.05f) c = Mix(c, {0.85f, 0.8f, 0.7f, 1}, crater * 0.25f);
                // Each cell of a 300 by 150 grid has one hash, so a star fills a whole cell. About
                // 7 cells in 1000 pass the 0.993 limit, and the further above it, the brighter the
                // star. Stars fade in between v 0.55 and 0.8, leaving the haze near the horizon
                // empty.
                const float star = Hash(std::floor(u * 300.0f), std::floor(v * 150.0f));
                if (star > 0.993f && v > 0.55f)
                    c = Mix(c, kWhite, (star - 0.993f) / 0.007f * std::clamp((v - 0.55f) * 4.0f, 0.0f, 1.0f));
            } else {
                if (d < 0.04f) c = Mix(c, sunColor, 1.0f - std::clamp((d - 0.032f) / 0.008f, 0.0f, 1.0f));
            }
            // Clouds: soft bands of noise above the horizon.
            const float band = std::clamp(1.0f - std::fabs(v - 0.66f) * 4.0f, 0.0f, 1.0f);
            // The noise cells come out about 73 pixels wide and 16 high, which draws the clouds
            // out sideways.
            const float n = Fbm(u * 7.0f, v * 16.0f);
            // Noise under 0.52 is clear sky and full cover comes at about 0.83. The band weight
            // peaks at v = 0.66 and reaches zero at 0.41 and 0.91. Raising 0.52 gives fewer
            // clouds.
            const float cloud = std::clamp((n - 0.52f) * 3.2f, 0.0f, 1.0f) * band;
            const Color cloudColor = night ? Color{0.42f, 0.3f, 0.5f, 1} : Mix(kWhite, p.skyTop, 0.12f);
            c = Mix(c, cloudColor, cloud * (night ? 0.55f : 0.85f));
            uint8_t* px = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            // Adding 0.5 rounds to the nearest byte instead of cutting down: 0.5 becomes 128, not
            // 127. The clamp comes first because a value out of range would not fit the byte.
            px[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            px[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            px[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    }
    return platform::Texture::FromPixels(w, h, std::move(rgba));
}

// Paints a square of grey values, one hash per pixel, with the column and row taken from the
// running index.
std::shared_ptr<platform::Texture> PaintNoise() {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(kNoiseSize * kNoiseSize * 4));
    for (int i = 0; i < kNoiseSize * kNoiseSize; ++i) {
        const uint8_t v = static_cast<uint8_t>(
            Hash(static_cast<float>(i % kNoiseSize), static_cast<float>(i / kNoiseSize)) * 255.0f);
        rgba[static_cast<std::size_t>(i * 4)] = rgba[static_cast<std::size_t>(i * 4 + 1)] =
            rgba[static_cast<std::size_t>(i * 4 + 2)] = v;
        rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    auto texture = platform::Texture::FromPixels(kNoiseSize, kNoiseSize, std::move(rgba));
    if (texture) {
        // Repeat lets the small square tile across a larger area, and point filtering keeps
        // neighbouring values from being averaged into a flatter noise.
        texture->SetWrap(platform::Texture::WrapEnum::Repeat);
        texture->SetFilter(platform::Texture::FilterEnum::Point);
    }
    return texture;
}

// Paints just the names the library doesn't hold yet, so pictures registered beforehand are kept.
// It also means that another palette doesn't repaint a sky already registered. The four skies are
// made together because the sky picker is given all four names.
void EnsureTextures(const SceneryConfig& config) {
    for (int i = 0; i < 4; ++i)
        if (!platform::TextureLibrary::Find(kSkyNames[i]))
            platform::TextureLibrary::Set(
                kSkyNames[i], PaintSky(static_cast<E>(i), config.palettes[static_cast<std::size_t>(i)]));
    if (!platform::TextureLibrary::Find(kNoiseName)) platform::TextureLibrary::Set(kNoiseName, PaintNoise());
}

std::shared_ptr<Material> Lit(Color color, bool fog = true) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(color);
    m->SetFogEnabled(fog);
    return m;
}

void Show(GameObject& object, std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<Material> material) {
    object.AddComponent<platform::MeshFilter>().SetMesh(std::move(mesh));
    object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// Makes the object keep pace with the camera along x, shifted by `at.x`, with y and z held at the
// values of `at`. This lets scenery of limited width serve a level of any length.
GameObject& FollowCameraX(GameObject& object, platform::Camera& camera, Vector3 at) {
    auto& follow = object.AddComponent<FixedFollow>();
    follow.SetFollowObject(&camera.GetGameObject());
    FixedFollow::Settings s;
    s.offset = {at.x, 0, 0};
    s.fixedPos = at;
    s.fixedY = s.fixedZ = true;
    follow.SetSettings(s);
    return object;
}

// A mountain: a four-sided pyramid with facets lit from the upper left, and a snow cap.
void AddPeak(MeshBuilder& b, Vector3 base, float width, float height, float depth, Color rock, Color snow,
             bool capped) {
    // The tip leans sideways by 8% of the width, so the peaks don't look perfectly symmetrical.
    // Points `f` and `k` are the near and far corners of the base.
    const Vector3 apex{base.x + width * 0.08f, base.y + height, base.z};
    const Vector3 l{base.x - width * 0.5f, base.y, base.z}, r{base.x + width * 0.5f, base.y, base.z};
    const Vector3 f{base.x, base.y, base.z - depth * 0.5f}, k{base.x, base.y, base.z + depth * 0.5f};
    auto shade = [](Color c, float s) { return Color{c.r * s, c.g * s, c.b * s, 1}; };
    b.AddTriangle(l, apex, f, shade(rock, 1.0f));
    b.AddTriangle(f, apex, r, shade(rock, 0.78f));
    b.AddTriangle(r, apex, k, shade(rock, 0.62f));
    b.AddTriangle(k, apex, l, shade(rock, 0.9f));
    if (!capped) return;
    // The cap's corners lie 28% of the way down the edges from the tip: on a peak 20 high, the
    // snow starts 5.6 below the top. It is lifted by 0.01 so it doesn't flicker against the rock
    // in the same plane. Just the two facets towards the viewer get snow.
    const float c = 0.28f;
    auto at = [&](Vector3 p) { return apex + (p - apex) * c; };
    const Vector3 up{0, 0.01f, 0};
    b.AddTriangle(at(l) + up, apex + up, at(f) + up, shade(snow, 1.0f));
    b.AddTriangle(at(f) + up, apex + up, at(r) + up, shade(snow, 0.85f));
}

std::shared_ptr<platform::Mesh> MountainRange(float seed, float length, float height, Color rock, Color snow,
                                              bool caps) {
    MeshBuilder b;
    float x = -length * 0.5f;
    int i = 0;
    // Widths run from 18 to 44 and heights from 0.55 to 1.15 of `height`; different seed offsets
    // keep width, height and depth unrelated. Each step is 0.55 of the peak's width, so neighbours
    // overlap and leave no gaps at the foot. The smallest step is 9.9, so a length of 900 takes at
    // most 91 peaks.
    while (x < length * 0.5f) {
        const float w = 18.0f + Hash(seed, static_cast<float>(i)) * 26.0f;
        const float hgt = height * (0.55f + Hash(seed + 3.0f, static_cast<float>(i)) * 0.6f);
        const float z = (Hash(seed + 7.0f, static_cast<float>(i)) - 0.5f) * 16.0f;
        // Snow goes to peaks above 0.8 of the nominal height, leaving the lower ones bare.
        AddPeak(b, {x, 0, z}, w, hgt, w * 0.8f, rock, snow, caps && hgt > height * 0.8f);
        x += w * 0.55f;
        ++i;
    }
    return b.Build("MountainRange");
}

struct Decor {
    std::vector<EndlessTilesGenerator::Template> templates;
    float separator = 9.0f;
};

// Background pieces of an environment, standing in the water behind the level.
Decor DecorOf(E environment) {
    Decor decor;
    // Wraps a mesh and material in a factory the tile generator can call later. The captures are
    // by value because the locals are gone by then, and the copied pointers let the objects made
    // from one template share a mesh and a material.
    auto piece = [](std::string name, std::shared_ptr<platform::Mesh> mesh,
                    std::shared_ptr<Material> material) {
        return [name, mesh, material]() -> GameObject& {
            GameObject& object = GameObject::Create(name);
            Show(object, mesh, material);
            return object;
        };
    };
    const Color sand{0.93f, 0.84f, 0.62f, 1}, palm{0.2f, 0.62f, 0.36f, 1}, trunk{0.55f, 0.38f, 0.24f, 1};
    switch (environment) {
        case E::Ocean: {
            // Three islands, from narrow with one palm to wide with three. Their bodies are
            // centred below y = 0, the water line of the row, so the lower edge stays submerged
            // even when a piece is shifted a little.
            for (int k = 0; k < 3; ++k) {
                MeshBuilder b;
                b.AddEllipsoid({0, -0.4f, 0}, {3.2f + k, 1.3f, 2.4f}, sand, 8, 16);
                b.AddEllipsoid({0.6f, 0.2f, 0.3f}, {1.4f, 0.9f, 1.2f}, {0.35f, 0.7f, 0.38f, 1}, 8, 12);
                for (int t = 0; t < 1 + k; ++t) {
                    const float tx = -1.0f + t * 1.2f;
                    b.AddBox({tx, 1.3f, 0}, {0.22f, 2.6f, 0.22f}, trunk,
                             platform::Quaternion::Euler(0, 0, 8.0f - t * 10.0f));
                    // Five leaves around the trunk's top at 2.6: 1.256 radians is 72 degrees, and
                    // turning by the negative angle points each leaf outward from the trunk.
                    // Position and rotation must use the same step.
                    for (int f = 0; f < 5; ++f)
                        b.AddBox({tx + std::cos(f * 1.256f) * 0.7f, 2.65f, std::sin(f * 1.256f) * 0.7f},
                                 {1.5f, 0.08f, 0.45f}, palm,
                                 platform::Quaternion::Euler(0, -f * 72.0f, -20.0f));
                }
                decor.templates.push_back(piece("Island", b.Build("Island"), Lit(kWhite)));
            }
            MeshBuilder rock;
            rock.AddOctahedron({0, 0.2f, 0}, {1.4f, 1.6f, 1.2f}, {0.62f, 0.64f, 0.68f, 1});
            rock.AddOctahedron({1.1f, -0.2f, 0.4f}, {0.9f, 1.0f, 0.8f}, {0.55f, 0.57f, 0.62f, 1});
            decor.templates.push_back(piece("Rock", rock.Build("SeaRock"), Lit(kWhite)));
            break;
        }
        case E::Jungle: {
            for (int k = 0; k < 3; ++k) {
                MeshBuilder b;
                b.AddEllipsoid({0, -0.6f, 0}, {3.6f, 1.8f, 3.0f}, {0.28f, 0.5f, 0.3f, 1}, 8, 14);
                for (int t = 0; t < 3; ++t) {
                    // The remainder rotates the heights among the trees: 2.2, 3.1, 4.0 on the
                    // first hill and 3.1, 4.0, 2.2 on the second, so the hills differ in outline.
                    // The trunk box is centred at half its height to stand on y = 0.
                    const float tx = -1.6f + t * 1.5f + k * 0.2f, th = 2.2f + ((t + k) % 3) * 0.9f;
                    b.AddBox({tx, th * 0.5f, 0.2f * t}, {0.3f, th, 0.3f}, {0.42f, 0.3f, 0.2f, 1});
                    b.AddEllipsoid({tx, th + 0.5f, 0.2f * t}, {1.2f, 1.0f, 1.2f},
                                   {0.16f + 0.05f * t, 0.48f + 0.05f * k, 0.24f, 1}, 8, 12);
                }
                decor.templates.push_back(piece("JungleHill", b.Build("JungleHill"), Lit(kWhite)));
            }
            decor.separator = 8.0f;
            break;
        }
        case E::Halloween: {
            MeshBuilder pumpkins;
            pumpkins.AddEllipsoid({0, -0.5f, 0}, {3.0f, 1.2f, 2.4f}, {0.28f, 0.22f, 0.3f, 1}, 8, 14);
            for (int i = 0; i < 3; ++i) {
                // Radii grow 0.45, 0.57, 0.69. The heights below scale with them, so a larger
                // pumpkin still sits in the mound and its stalk still pokes through the top.
                const float px = -1.2f + i * 1.2f, r = 0.45f + 0.12f * i;
                pumpkins.AddEllipsoid({px, 0.5f + r * 0.6f, 0.3f * i}, {r * 1.2f, r, r * 1.2f},
                                      {1.0f, 0.5f, 0.1f, 1}, 8, 14);
                pumpkins.AddBox({px, 0.5f + r * 1.65f, 0.3f * i}, {0.1f, 0.3f, 0.1f},
                                {0.3f, 0.45f, 0.15f, 1});
            }
            decor.templates.push_back(piece("Pumpkins", pumpkins.Build("Pumpkins"), Lit(kWhite)));
            MeshBuilder graves;
            graves.AddEllipsoid({0, -0.5f, 0}, {3.4f, 1.2f, 2.4f}, {0.25f, 0.2f, 0.28f, 1}, 8, 14);
            for (int i = 0; i < 3; ++i) {
                // The stones lean by -6, 1 and 8 degrees. The ellipsoid after each is centred at
                // 1.45, the box's top edge (0.9 + 0.55), which rounds the stone off.
                graves.AddBox({-1.5f + i * 1.4f, 0.9f, 0.2f * i}, {0.7f, 1.1f, 0.2f}, {0.6f, 0.6f, 0.66f, 1},
                              platform::Quaternion::Euler(0, 0, -6.0f + 7.0f * i));
                graves.AddEllipsoid({-1.5f + i * 1.4f, 1.45f, 0.2f * i}, {0.35f, 0.3f, 0.1f},
                                    {0.6f, 0.6f, 0.66f, 1}, 6, 10);
            }
            MeshBuilder tree;
            tree.AddBox({2.2f, 1.8f, 0}, {0.3f, 3.6f, 0.3f}, {0.2f, 0.15f, 0.18f, 1});
            tree.AddBox({2.7f, 2.8f, 0}, {1.2f, 0.16f, 0.16f}, {0.2f, 0.15f, 0.18f, 1},
                        platform::Quaternion::Euler(0, 0, 35.0f));
            tree.AddBox({1.7f, 2.4f, 0}, {1.0f, 0.14f, 0.14f}, {0.2f, 0.15f, 0.18f, 1},
                        platform::Quaternion::Euler(0, 0, -40.0f));
            decor.templates.push_back(piece("Graves", graves.Build("Graves"), Lit(kWhite)));
            decor.templates.push_back(piece("DeadTree", tree.Build("DeadTree"), Lit(kWhite)));
            break;
        }
        case E::Tavrin: {
            for (int k = 0; k < 3; ++k) {
                MeshBuilder b;
                b.AddEllipsoid({0, -0.5f, 0}, {2.8f, 1.2f, 2.2f}, {0.86f, 0.78f, 0.92f, 1}, 8, 14);
                for (int c = 0; c < 3 + k; ++c) {
                    // Heights lie between 1.5 and 4. The centre below is raised by half the height
                    // plus 0.3, so the lower tip is at 0.3 whatever the height.
                    const float cx = -1.4f + c * 0.9f,
                                ch = 1.5f + Hash(static_cast<float>(k), static_cast<float>(c)) * 2.5f;
                    const Color crystal = c % 2 ? Color{0.62f, 0.85f, 1.0f, 1} : Color{0.95f, 0.62f, 0.9f, 1};
                    b.AddOctahedron({cx, ch * 0.5f + 0.3f, 0.25f * c}, {0.35f, ch * 0.5f, 0.35f}, crystal);
                }
                decor.templates.push_back(piece("Crystals", b.Build("CrystalIsle"), Lit(kWhite)));
            }
            break;
        }
    }
    return decor;
}

struct Look {
    Color water, rock, snow, mountainTint;
    float mountainHeight;
};

Look LookOf(E environment) {
    switch (environment) {
        case E::Jungle:
            return {{0.3f, 0.62f, 0.5f, 1},
                    {0.3f, 0.5f, 0.36f, 1},
                    {0.78f, 0.9f, 0.72f, 1},
                    {0.55f, 0.75f, 0.6f, 1},
                    26.0f};
        case E::Halloween:
            return {{0.3f, 0.18f, 0.36f, 1},
                    {0.3f, 0.22f, 0.36f, 1},
                    {0.7f, 0.55f, 0.62f, 1},
                    {0.45f, 0.3f, 0.45f, 1},
                    22.0f};
        case E::Tavrin:
            return {{0.72f, 0.62f, 0.9f, 1},
                    {0.62f, 0.5f, 0.78f, 1},
                    {1.0f, 0.92f, 0.96f, 1},
                    {0.8f, 0.7f, 0.88f, 1},
                    30.0f};
        // Ocean leaves the switch for the return at the end, which also serves as the fallback for
        // a value outside the listed cases.
        case E::Ocean:
            break;
    }
    return {{0.2f, 0.52f, 0.82f, 1},
            {0.45f, 0.55f, 0.68f, 1},
            {0.96f, 0.98f, 1.0f, 1},
            {0.62f, 0.74f, 0.88f, 1},
            32.0f};
}

}  // namespace

void BuildScenery(platform::Camera& mainCamera, const SceneryConfig& config) {
    // Comes first: the sky picker and the camera effects below are given these textures by name.
    EnsureTextures(config);
    // The cheapest quality lights surfaces per vertex, reads the water's reflection once and
    // draws it smaller: what a low-end phone's setting would drop.
    const bool poor = config.graphicsQuality.value_or(LocalSettings::GraphicsQuality()) ==
                      LocalSettings::GraphicsQualityEnum::Poor;
    // Written for both outcomes because the value is global: a build at a better quality must
    // clear what a poor one set.
    platform::Shader::SetGlobalFloat("_VertexLight", poor ? 1.0f : 0.0f);
    const E environment = CurrentEnvironment();
    const SceneryPalette& palette = config.palettes[static_cast<std::size_t>(environment)];
    const Look look = LookOf(environment);
    GameObject& root = GameObject::Create("Scenery");

    // The sky: a painted picture far away along the camera's turn, level with the camera so its
    // horizon lies where the world's does.
    platform::Transform* yaw = mainCamera.GetTransform().Parent();
    while (yaw && yaw->GetGameObject().Name() != "GameCameraYAngle") yaw = yaw->Parent();
    // Without an ancestor of that name the walk ends at null and the sky hangs under the scenery
    // root, where it doesn't turn with the camera.
    GameObject& sky = GameObject::Create("Sky", yaw ? &yaw->GetGameObject() : &root);
    // The painted sky covers the view: the camera only clears to the haze (what a roll of the
    // finish may show at the corners) instead of drawing the sky gradient under it.
    mainCamera.SetClearFlags(platform::Camera::ClearFlagsEnum::SolidColor);
    mainCamera.SetBackgroundColor(palette.fog);
    {
        MeshBuilder b;
        // Just inside the camera's far plane (200 units), as tall as the view, so the picture's
        // top is the sky's top.
        const float w = 1000.0f, h = 520.0f, d = 190.0f;
        b.AddQuad({-w * 0.5f, -h * 0.5f, d}, {-w * 0.5f, h * 0.5f, d}, {w * 0.5f, h * 0.5f, d},
                  {w * 0.5f, -h * 0.5f, d}, kWhite);
        auto mesh = b.Build("Sky");
        // Pictures run from their top row down: v 0 is the top.
        const Vector2 uvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        // The coordinates follow the corner order of the quad above: bottom left, top left, top
        // right, bottom right. They are set only if the mesh kept exactly those four vertices.
        if (mesh->VertexCount() == 4) mesh->SetUVs(uvs);
        auto material = std::make_shared<Material>("Unlit");
        // The picture has its haze painted in already, and distance fog would cover it.
        material->SetFogEnabled(false);
        Show(sky, mesh, material);
        auto& picker = sky.AddComponent<SkyPicker>();
        picker.SetSkyTextures({kSkyNames[0], kSkyNames[1], kSkyNames[2], kSkyNames[3]});
        picker.SetMeshRenderer(sky.GetComponent<platform::MeshRenderer>());
    }

    auto& fog = root.AddComponent<CustomFog>();
    CustomFog::Settings fogSettings;
    // Colours are handed over for the four environments, but the start and end distances are those
    // of the current one.
    for (std::size_t i = 0; i < 4; ++i) fogSettings.fogColors[i] = config.palettes[i].fog;
    fogSettings.fogStart = palette.fogStart;
    fogSettings.fogEnd = palette.fogEnd;
    fog.SetSettings(fogSettings);

    // Water, on its own layer, with its reflection.
    GameObject& water = GameObject::Create("Water", &root);
    water.SetLayer(ReflectionPlane::kWaterLayer);
    {
        MeshBuilder b;
        // Built in the xy plane facing −z; the object turns it flat, facing up.
        const float w = 900.0f, d = 420.0f;
        // After the 90 degree turn the quad's y becomes world z, so the water reaches 420 units
        // ahead of the origin and 150 behind it.
        b.AddQuad({-w * 0.5f, -150.0f, 0}, {-w * 0.5f, d, 0}, {w * 0.5f, d, 0}, {w * 0.5f, -150.0f, 0},
                  kWhite);
        auto material = std::make_shared<Material>("Reflective");
        material->SetColor(look.water);
        Show(water, b.Build("Water"), material);
        water.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        FollowCameraX(water, mainCamera, {0.0f, config.waterHeight, 0.0f});
        auto& reflection = water.AddComponent<ReflectionPlane>();
        // The divisor is read when the first draw makes the texture, so it has to be set before
        // then.
        if (poor) reflection.SetTextureDivisor(4);
        // Subscribes the reflection to the water's draws, so the renderer and its material must
        // already be on the object; `Show` added them above.
        reflection.SetRenderer(water.GetComponent<platform::MeshRenderer>());
        auto& tint = water.AddComponent<ReflectionColorPicker>();
        // The very material the water shows, and the one `ReflectionPlane` puts its texture on, so
        // the tint and the reflection meet there.
        tint.SetWaterMaterial(material);
        tint.SetDefaultWaterColor({1, 1, 1, 0.5f});
        tint.SetWaterColor(E::Ocean, {0.8f, 0.92f, 1.0f, 0.32f});
        tint.SetWaterColor(E::Jungle, {0.8f, 1.0f, 0.85f, 0.3f});
        tint.SetWaterColor(E::Halloween, {1.0f, 0.75f, 0.9f, 0.3f});
        tint.SetWaterColor(E::Tavrin, {1.0f, 0.92f, 1.0f, 0.32f});
    }

    // Mountains far behind the level, tinted towards the haze, following the camera along x.
    const Color far = Color::Lerp(look.rock, palette.fog, 0.55f);
    const Color farSnow = Color::Lerp(look.snow, palette.fog, 0.35f);
    for (int range = 0; range < 2; ++range) {
        GameObject& holder = GameObject::Create(range == 0 ? "FarMountains" : "NearMountains", &root);
        const float z = range == 0 ? 150.0f : 95.0f;
        // The second range is shifted 40 units along x, and both feet sit half a unit under the
        // water so no lower edge shows.
        FollowCameraX(holder, mainCamera, {range * 40.0f, config.waterHeight - 0.5f, z});
        // The mesh gets its own child so the intro can move it while the holder follows the
        // camera.
        GameObject& mesh = GameObject::Create("Mesh", &holder);
        const Color rock = range == 0 ? far : Color::Lerp(look.rock, palette.fog, 0.35f);
        // The seed joins range and environment, giving 0 to 3 for the far range and 13 to 16 for
        // the near one, so no two share a shape. Fog is off because the haze is already in the
        // colours.
        Show(mesh,
             MountainRange(range * 13.0f + static_cast<float>(environment), 900.0f,
                           look.mountainHeight * (range == 0 ? 1.3f : 0.8f), rock,
                           range == 0 ? farSnow : look.snow, true),
             Lit(kWhite, false));
        auto& rise = holder.AddComponent<BGMountain>();
        rise.SetMeshTransform(&mesh.GetTransform());
        // The rise starts 0.6 of the nominal height down, 19.2 units for Ocean's 32; the nearer
        // range takes longer over it.
        rise.SetStartOffset({0.0f, -look.mountainHeight * 0.6f, 0.0f});
        rise.SetIntroDuration(range == 0 ? 2.0f : 2.6f);
    }

    // The endless row of pieces behind the level.
    GameObject& rowObject = GameObject::Create("EndlessTiles", &root);
    // Stands 22 units back, between the level and the near mountains at 95, at the water's height,
    // which the pieces treat as y = 0.
    rowObject.GetTransform().SetPosition({0.0f, config.waterHeight, 22.0f});
    auto& row = rowObject.AddComponent<EndlessTilesGenerator>();
    Decor decor = DecorOf(environment);
    EndlessTilesGenerator::Settings rowSettings;
    rowSettings.levelStartX = -20.0f;
    rowSettings.range = 70.0f;
    rowSettings.separator = decor.separator;
    rowSettings.randomOffset = {4.0f, 0.3f, 14.0f};
    rowSettings.randomScale = {1.3f, 1.3f, 1.3f};
    rowSettings.randomRotation = {0.0f, 50.0f, 0.0f};
    row.SetSettings(rowSettings);
    row.SetTileTemplates(std::move(decor.templates));
    // The row is centred on the camera itself, so it continues wherever the camera goes.
    row.SetCenterTransform(&mainCamera.GetTransform());

    // The main camera's depth of field and dithering.
    GameObject& cameraObject = mainCamera.GetGameObject();
    auto& dof = cameraObject.AddComponent<MainEffect>();
    MainEffect::Settings dofSettings;
    dofSettings.noiseTexture = kNoiseName;
    // Has to equal the painted picture's real size, so both come from `kNoiseSize`.
    dofSettings.noiseWidth = dofSettings.noiseHeight = kNoiseSize;
    dofSettings.focusDepth = 5.0f;
    dofSettings.focusFalloff = 0.018f;
    dof.SetSettings(dofSettings);
    auto& dither = cameraObject.AddComponent<DitheringPostProcess>();
    dither.SetNoiseTexture(kNoiseName, kNoiseSize);
    // An explicit quality is passed on so the effects agree with the choice made for lighting and
    // water above. Without one, nothing is set on them here.
    if (config.graphicsQuality) {
        dof.SetGraphicsQuality(*config.graphicsQuality);
        dither.SetGraphicsQuality(*config.graphicsQuality);
    }
}

}  // namespace game
