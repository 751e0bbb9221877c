/*
 * Runs scenery components in a headless application and checks what stepped frames leave behind:
 * tile positions, shader values, water tint, and blit and camera counts. The fixture installs a
 * null render backend and keeps a pointer to it, so that tests can read the last frame's totals.
 * Tests build and configure their objects, step the runner, then look at the result; a change made
 * between steps shows up after the next one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/visuals/EndlessTilesGenerator.h"
#include "game/visuals/EnvironmentPickers.h"
#include "game/visuals/MainEffect.h"
#include "game/visuals/ReflectionPlane.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Shader.h"

using namespace platform;
using namespace game;

namespace {

class SceneryTest : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so backend is already set here. Ownership
    // passes to the unique_ptr; the raw pointer stays for reading counts and must not be deleted.
    SceneryTest() { RenderModule::Install(app, std::unique_ptr<RenderBackend>(backend)); }

    Application app{ApplicationConfig{.echoLog = false}};
    NullRenderBackend* backend = new NullRenderBackend();
    // Built from app, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    HeadlessRunner runner{app};
};

GameObject& Tile() { return GameObject::Create("Tile"); }

// Configures the row fully before the caller's first Step. The default is the same factory three
// times, so a test that passes no templates still gives the row something to build from.
EndlessTilesGenerator& Row(GameObject& centre, EndlessTilesGenerator::Settings settings,
                           std::vector<EndlessTilesGenerator::Template> templates = {&Tile, &Tile, &Tile}) {
    auto& row = GameObject::Create("Row").AddComponent<EndlessTilesGenerator>();
    row.SetCenterTransform(&centre.GetTransform());
    row.SetSettings(settings);
    row.SetTileTemplates(std::move(templates));
    return row;
}

TEST_F(SceneryTest, TheTileRowRecyclesWithoutGapsAlongAThreeThousandUnitLevel) {
    GameObject& centre = GameObject::Create("Camera");
    EndlessTilesGenerator::Settings s;
    s.randomOffset = {2.0f, 0.0f, 3.0f};
    auto& row = Row(centre, s);
    runner.Step();
    std::size_t made = 0;
    for (float x = 0.0f; x < 3000.0f; x += 0.15f) {  // a fast runner's camera, frame by frame
        // Taken once, halfway along, when the row has long since filled its range. The check after
        // the loop then allows two more tiles at most over the remaining 1500 units.
        if (x >= 1500.0f && made == 0) made = row.TileCount();
        centre.GetTransform().SetPosition({x, 0, 0});
        runner.Step();
        // Samples roughly one frame in 97 of about 20,000. Repeated addition rounds x, so the
        // quotient only approximates the frame number. Positions less than one range from the
        // start are not checked.
        if (static_cast<int>(x / 0.15f) % 97 != 0 || x < s.range) continue;
        const std::vector<float> xs = row.ActiveTileXs();
        ASSERT_FALSE(xs.empty());
        // The edge tile may stop short of the full range by one spacing at its widest, separator
        // plus the largest x offset. The front and back checks rely on the positions being sorted
        // by ascending x.
        EXPECT_LE(xs.front(), x - s.range + s.separator + s.randomOffset.x) << "behind " << x;
        EXPECT_GE(xs.back(), x + s.range - s.separator - s.randomOffset.x) << "ahead of " << x;
        // Neighbours may be one separator plus the full random offset apart; the extra 0.01
        // absorbs float rounding at large x.
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_LE(xs[i] - xs[i - 1], s.separator + s.randomOffset.x + 0.01f) << "a gap at " << xs[i - 1];
    }
    EXPECT_LE(row.TileCount(), made + 2) << "once the row spans its range, tiles are reused, not made again";
}

TEST_F(SceneryTest, AJumpPastTheWholeRowRebuildsItAroundTheCentre) {
    GameObject& centre = GameObject::Create("Camera");
    auto& row = Row(centre, {});
    runner.Step();
    centre.GetTransform().SetPosition({500.0f, 0, 0});
    runner.Step();
    const std::vector<float> xs = row.ActiveTileXs();
    ASSERT_FALSE(xs.empty());
    // The rebuilt row starts 40 behind the new centre, 500 - 40 = 460, so no tile from around the
    // origin may remain.
    EXPECT_NEAR(xs.front(), 460.0f, 0.01f);
    EXPECT_GE(xs.back(), 535.0f);
}

TEST_F(SceneryTest, ARowThatCouldNeverAdvanceIsRefused) {
    GameObject& centre = GameObject::Create("Camera");
    EndlessTilesGenerator::Settings zero;
    zero.separator = 0.0f;
    auto& flat = Row(centre, zero);
    // The explicit empty list replaces the default of three factories, leaving the row nothing to
    // build.
    auto& empty = Row(centre, {}, {});
    EndlessTilesGenerator::Settings huge;
    huge.separator = 0.5f;
    huge.randomOffset = {40.0f, 0, 0};  // offsets far beyond the separator still move on
    auto& jumpy = Row(centre, huge);
    runner.Step(3);
    EXPECT_FALSE(flat.Enabled());
    EXPECT_EQ(flat.TileCount(), 0u);
    EXPECT_FALSE(empty.Enabled());
    EXPECT_TRUE(jumpy.Enabled());
    EXPECT_GT(jumpy.TileCount(), 0u);
    // Row supplied three templates, so 7 is out of range and must give null rather than a tile.
    EXPECT_EQ(jumpy.CreateTile(7, 0.0f), nullptr);
}

TEST_F(SceneryTest, WithoutAnEnvironmentManagerTheOceanSkyAndFogAndTheDefaultWaterShow) {
    GameObject& sky = GameObject::Create("Sky");
    sky.AddComponent<MeshFilter>();
    auto& renderer = sky.AddComponent<MeshRenderer>();
    auto& picker = sky.AddComponent<SkyPicker>();
    picker.SetSkyTextures({"ocean", "jungle", "halloween", "tavrin"});
    picker.SetMeshRenderer(&renderer);
    auto& fog = sky.AddComponent<CustomFog>();
    CustomFog::Settings settings;
    settings.fogColors = {Color{0.5f, 0.6f, 0.7f, 1}, Color{0, 1, 0, 1}, Color{1, 0, 1, 1},
                          Color{1, 1, 1, 1}};
    settings.fogExposure = 2.0f;
    settings.fogEnd = 80.0f;
    fog.SetSettings(settings);
    auto water = std::make_shared<Material>("Reflective");
    water->SetColor("_TintColor", {0.1f, 0.1f, 0.1f, 1});  // left over from another level
    auto& tint = sky.AddComponent<ReflectionColorPicker>();
    tint.SetWaterMaterial(water);
    tint.SetDefaultWaterColor({0.9f, 0.9f, 1.0f, 0.4f});
    // Set to differ from the default on purpose: with no manager the water must take the default
    // colour, although sky and fog use their first, ocean entries.
    tint.SetWaterColor(EnvironmentManager::EnvironmentTypeEnum::Ocean, {0, 0, 1, 1});
    runner.Step();
    EXPECT_EQ(renderer.ActiveMaterial()->MainTexture(), "ocean");
    // Exposure 2 scales the first fog colour, 0.5, 0.6, 0.7 to 1.0, 1.2, 1.4, and leaves alpha at
    // 1. Doubling a float is exact, so strict equality holds.
    EXPECT_EQ(Shader::GetGlobalColor(Shader::PropertyToID("_FogColor")), (Color{1.0f, 1.2f, 1.4f, 1}));
    EXPECT_EQ(Shader::GetGlobalFloat("_FogEnd"), 80.0f);
    EXPECT_EQ(water->GetColor("_TintColor"), (Color{0.9f, 0.9f, 1.0f, 0.4f}));
}

TEST_F(SceneryTest, TheBlurFollowsTheGraphicsQualityAndPoorQualityDoesNotDither) {
    // Blits of one frame: the simple method downsamples three times and composites straight onto
    // the screen, where the rest of the camera's draws go on; Kawase blurs four times and
    // composites, the rest of the draws go on over that, and dithering takes it to the screen.
    // Both publish the picture.
    EXPECT_EQ(MainEffect::KawaseHeight(1920, 1080), 144);
    // The expected heights keep the screen's aspect at a width of 256: 256 × 720 / 1280 = 144, and
    // 256 × 768 / 1024 = 192.
    EXPECT_EQ(MainEffect::KawaseHeight(1280, 720), 144);
    EXPECT_EQ(MainEffect::KawaseHeight(1024, 768), 192);
    const struct {
        LocalSettings::GraphicsQualityEnum quality;
        MainEffect::BlurMethodEnum method;
        bool dithering;
        // Total for the frame, publishing included: 4 + 1 = 5 for the simple method, 5 + 1 + 1 = 7
        // for Kawase with dithering.
        int blits;
    } cases[] = {
        {LocalSettings::GraphicsQualityEnum::Poor, MainEffect::BlurMethodEnum::Simple, false, 4 + 1},
        {LocalSettings::GraphicsQualityEnum::Good, MainEffect::BlurMethodEnum::Kawase, true, 5 + 1 + 1}};
    for (const auto& c : cases) {
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.AddComponent<Camera>();
        auto& dof = cameraObject.AddComponent<MainEffect>();
        auto& dither = cameraObject.AddComponent<DitheringPostProcess>();
        dof.SetGraphicsQuality(c.quality);
        dither.SetGraphicsQuality(c.quality);
        runner.Step();
        EXPECT_EQ(dof.BlurMethod(), c.method);
        EXPECT_EQ(dither.Enabled(), c.dithering);
        EXPECT_EQ(backend->LastFrame().blits, c.blits) << static_cast<int>(c.quality);
        // The camera has to be gone before the next case, or its blits would be added to that
        // case's frame.
        Destroy(cameraObject);
        runner.Step();
    }
}

TEST_F(SceneryTest, AReflectionHasACameraPerViewerLeavesTheWaterOutAndNeverNests) {
    auto quad = std::make_shared<Mesh>("water");
    const Vector3 v[] = {{-5, -5, 0}, {-5, 5, 0}, {5, 5, 0}, {5, -5, 0}};
    const int t[] = {0, 1, 2, 0, 2, 3};
    quad->SetVertices(v);
    quad->SetTriangles(t);
    // The quad is modelled upright in x and y; turning it 90 degrees about x lays it flat,
    // covering x from -5 to 5 and z from 5 to 15.
    auto makeWater = [&](float y) -> ReflectionPlane& {
        GameObject& water = GameObject::Create("Water");
        water.SetLayer(ReflectionPlane::kWaterLayer);
        water.GetTransform().SetPosition({0, y, 10});
        water.GetTransform().SetEulerAngles({90, 0, 0});
        water.AddComponent<MeshFilter>().SetMesh(quad);
        auto& surface = water.AddComponent<MeshRenderer>();
        surface.SetSharedMaterial(std::make_shared<Material>("Reflective"));
        auto& plane = water.AddComponent<ReflectionPlane>();
        plane.SetRenderer(&surface);
        return plane;
    };
    ReflectionPlane& lower = makeWater(-1.0f);
    ReflectionPlane& upper = makeWater(-0.5f);
    for (const char* name : {"Left", "Right"}) {
        GameObject& viewer = GameObject::Create(name);
        viewer.GetTransform().SetPosition({0, 1, 0});
        viewer.GetTransform().SetEulerAngles({20, 0, 0});
        viewer.AddComponent<Camera>();
    }
    // Two viewers over three frames make 2 × 3 = 6 renders per plane, while the camera count stays
    // at 2 because the cameras are reused. A reflection drawn inside another would push these
    // totals up.
    runner.Step(3);
    EXPECT_EQ(lower.ReflectionCameraCount(), 2u);
    EXPECT_EQ(upper.ReflectionCameraCount(), 2u);
    EXPECT_EQ(lower.Renders(), 6);
    EXPECT_EQ(upper.Renders(), 6);
    // Two viewers, each with two reflections drawn on demand, and nothing more.
    EXPECT_EQ(backend->LastFrame().cameras, 2 + 4);
    ASSERT_TRUE(lower.ReflectionTexture());
    EXPECT_EQ(lower.ReflectionTexture()->Width(), 1920 / 3);
    // Passing true brings in disabled cameras too. The viewers are enabled, so the disabled ones
    // are the reflection cameras, whose masks must have the water layer's bit clear.
    for (Camera* camera : FindObjectsOfType<Camera>(true))
        if (!camera->Enabled()) {
            EXPECT_EQ(camera->CullingMask() & (1 << ReflectionPlane::kWaterLayer), 0);
        }

    // Disabling a plane must release both its cameras and its texture by the next frame.
    lower.SetEnabled(false);
    runner.Step();
    EXPECT_EQ(lower.ReflectionCameraCount(), 0u);
    EXPECT_EQ(lower.ReflectionTexture(), nullptr);
}

}  // namespace
