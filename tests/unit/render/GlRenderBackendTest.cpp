#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shader.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "support/AllocationCounter.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A square of side 2 around (0, 0, z) facing a camera at the origin that looks along +z; with
// `reversed` its triangles wind the other way, so it faces away.
std::shared_ptr<Mesh> Square(float z, bool reversed = false) {
    auto mesh = std::make_shared<Mesh>("square");
    const Vector3 v[] = {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}};
    const Vector3 n[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    const int front[] = {0, 1, 2, 0, 2, 3};
    const int back[] = {0, 2, 1, 0, 3, 2};
    mesh->SetTriangles(reversed ? std::span<const int>(back) : std::span<const int>(front));
    return mesh;
}

class GlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::GlTestDisplay::Get().Available())
            GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
        app = std::make_unique<Application>(
            ApplicationConfig{.screenWidth = kWidth, .screenHeight = kHeight, .echoLog = false});
        std::string error;
        Window::Config config;
        config.width = kWidth;
        config.height = kHeight;
        config.fullScreen = 0;
        config.vsync = false;
        window = Window::Open(*app, config, &error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        GameObject& cameraObject = GameObject::Create("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
        camera->SetBackgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
        camera->SetFieldOfView(60.0f);
    }

    GameObject& Draw(std::shared_ptr<Mesh> mesh, Color color, std::string shader = "Unlit") {
        GameObject& object = GameObject::Create("Drawn");
        object.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
        auto material = std::make_shared<Material>(shader);
        material->SetColor(color);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        return object;
    }

    Screenshot::Image Frame() {
        window->PumpEvents();
        Screenshot::Image image;
        Screenshot::CaptureScreenshot(path,
                                      [&](bool ok, const std::string& error) { EXPECT_TRUE(ok) << error; });
        app->RunFrame(0.02);
        auto loaded = Screenshot::LoadPng(path);
        EXPECT_TRUE(loaded.has_value());
        std::filesystem::remove(path);
        return loaded ? *loaded : image;
    }

    static void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    std::unique_ptr<Application> app;
    Window* window = nullptr;
    Camera* camera = nullptr;
    std::string path =
        (std::filesystem::temp_directory_path() / ("gl-test-" + std::to_string(getpid()) + ".png")).string();
};

TEST_F(GlRenderBackendTest, DrawsFrontFacesOverTheClearColourAndCullsBackFaces) {
    Draw(Square(5.0f), {1, 0, 0, 1}).GetTransform().SetPosition({-1.5f, 0, 0});
    Draw(Square(5.0f, true), {0, 0, 1, 1}).GetTransform().SetPosition({1.5f, 0, 0});

    Screenshot::Image image = Frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Vector3 left = camera->WorldToScreenPoint({-1.5f, 0, 5});
    const Vector3 right = camera->WorldToScreenPoint({1.5f, 0, 5});
    ExpectColor(image.Pixel(static_cast<int>(left.x), static_cast<int>(left.y)), {1, 0, 0, 1});
    ExpectColor(image.Pixel(static_cast<int>(right.x), static_cast<int>(right.y)), {0, 1, 0, 1});
    ExpectColor(image.Pixel(2, 2), {0, 1, 0, 1});
}

// The screen is cleared only where a frame would not cover it: what a camera leaves out of its
// rectangle is black, whatever the frames before drew there.
TEST_F(GlRenderBackendTest, WhatNoCameraCoversIsClearedEveryFrame) {
    Frame();
    Frame();  // both pictures of the window green all over
    camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
    for (const auto clear : {Camera::ClearFlagsEnum::SolidColor, Camera::ClearFlagsEnum::Skybox}) {
        camera->SetClearFlags(clear);
        Screenshot::Image image = Frame();
        ExpectColor(image.Pixel(kWidth / 4, kHeight / 2), {0, 1, 0, 1});
        ExpectColor(image.Pixel(kWidth * 3 / 4, kHeight / 2), {0, 0, 0, 1});
    }
}

TEST_F(GlRenderBackendTest, NearerOpaqueHidesFartherAndTranslucentBlendsOverBoth) {
    // Seen from the camera: a wide red square far away, a small blue one in front of its
    // middle, and a half white one nearest, over the red square's right part.
    Draw(Square(8.0f), {1, 0, 0, 1}).GetTransform().SetLocalScale({3, 3, 1});
    Draw(Square(4.0f), {0, 0, 1, 1}).GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Draw(Square(3.0f), {1, 1, 1, 0.5f}).GetTransform().SetPosition({1.0f, 0, 0});

    Screenshot::Image image = Frame();
    const Vector3 centre = camera->WorldToScreenPoint({-0.3f, 0, 4});
    const Vector3 farOnly = camera->WorldToScreenPoint({-2.0f, 1.6f, 8});
    const Vector3 blended = camera->WorldToScreenPoint({0.75f, 0.0f, 3});
    ExpectColor(image.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), {0, 0, 1, 1});
    ExpectColor(image.Pixel(static_cast<int>(farOnly.x), static_cast<int>(farOnly.y)), {1, 0, 0, 1});
    // Half white over the red square.
    ExpectColor(image.Pixel(static_cast<int>(blended.x), static_cast<int>(blended.y)), {1, 0.5f, 0.5f, 1},
                0.03f);
}

TEST_F(GlRenderBackendTest, SkyboxCamerasDrawTheGlobalGradientAndFogTintsFarSurfaces) {
    camera->SetClearFlags(Camera::ClearFlagsEnum::Skybox);
    Shader::SetGlobalColor("_SkyBottomColor", {1, 1, 0, 1});
    Shader::SetGlobalColor("_SkyTopColor", {0, 0, 1, 1});
    Shader::SetGlobalColor("_FogColor", {1, 1, 1, 1});
    Shader::SetGlobalFloat("_FogStart", 0.0f);
    Shader::SetGlobalFloat("_FogEnd", 20.0f);
    GameObject& fogged = Draw(Square(10.0f), {0, 0, 0, 1});  // half way into the fog: mid grey
    fogged.GetTransform().SetLocalScale({0.3f, 0.3f, 1});

    Screenshot::Image image = Frame();
    const Color top = image.Pixel(kWidth / 2, kHeight - 2);
    const Color bottom = image.Pixel(kWidth / 2, 1);
    EXPECT_GT(top.b, top.r + 0.3f);        // towards the top colour
    EXPECT_GT(bottom.r, bottom.b + 0.3f);  // towards the bottom colour
    const Color grey = image.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(grey.r, 0.5f, 0.05f);
    EXPECT_NEAR(grey.g, grey.r, 0.02f);
    EXPECT_NEAR(grey.b, grey.r, 0.02f);
}

TEST_F(GlRenderBackendTest, OverlayRectsAndTextsDrawOverTheCameras) {
    Draw(Square(5.0f), {1, 0, 0, 1});
    struct OverlayDrawer : Component {
        void LateUpdate() override {
            ScreenOverlay::DrawRect({0, 0, 40, 30}, {0, 0, 1, 1});
            ScreenOverlay::DrawRect({100, 60, 120, 60}, {0, 0, 0, 0.5f});
            ScreenOverlay::DrawText("Gold", {160, 80}, 32, {1, 1, 1, 1},
                                    ScreenOverlay::TextAlignEnum::Center);
        }
    };
    GameObject::Create("Overlay").AddComponent<OverlayDrawer>();

    Screenshot::Image image = Frame();
    ExpectColor(image.Pixel(10, 10), {0, 0, 1, 1});
    ExpectColor(image.Pixel(134, 63), {0.5f, 0, 0, 1}, 0.03f);  // half black over the red square
    int white = 0;
    for (int y = 80; y < 110; ++y)
        for (int x = 130; x < 190; ++x)
            if (image.Pixel(x, y).g > 0.9f) ++white;
    EXPECT_GT(white, 40) << "the text was not drawn above its baseline";
}

TEST_F(GlRenderBackendTest, MeshesUploadOnceAndDynamicMeshesUpdateInPlace) {
    auto mesh = Square(5.0f);
    mesh->MarkDynamic();
    Draw(mesh, {1, 0, 0, 1});
    Frame();
    ASSERT_EQ(window->Backend().CachedMeshCount(), 1u);

    // Move the square's vertices to the right half of the view: same storage, new version.
    std::vector<Vector3> moved(mesh->Vertices().begin(), mesh->Vertices().end());
    for (Vector3& v : moved) v.x += 2.0f;
    mesh->SetVertices(moved);
    Screenshot::Image image = Frame();
    EXPECT_EQ(window->Backend().CachedMeshCount(), 1u);
    const Vector3 moved_centre = camera->WorldToScreenPoint({2, 0, 5});
    const Vector3 old_centre = camera->WorldToScreenPoint({-0.7f, 0, 5});
    ExpectColor(image.Pixel(static_cast<int>(moved_centre.x), static_cast<int>(moved_centre.y)),
                {1, 0, 0, 1});
    ExpectColor(image.Pixel(static_cast<int>(old_centre.x), static_cast<int>(old_centre.y)), {0, 1, 0, 1});
}

TEST_F(GlRenderBackendTest, SteadyFramesAllocateNothing) {
    Draw(Square(5.0f), {1, 0, 0, 1}, "Standard");
    Draw(Square(4.0f), {1, 1, 1, 0.5f}, "Standard");
    GameObject& sparks = GameObject::Create("Sparks");
    sparks.GetTransform().SetPosition({0, 0, 4});
    auto& system = sparks.AddComponent<ParticleSystem>();
    system.SetEmissionRate(200.0f);
    system.SetStartSpeed(0.5f);
    system.SetStartLifetime(0.5f);
    struct OverlayDrawer : Component {
        void LateUpdate() override { ScreenOverlay::DrawRect({0, 0, 40, 30}, {0, 0, 1, 0.5f}); }
    };
    GameObject::Create("Overlay").AddComponent<OverlayDrawer>();
    for (int i = 0; i < 60; ++i) app->RunFrame(0.02);  // caches and pools grow

    testsupport::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) app->RunFrame(0.02);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GE(window->Backend().LastDrawCalls(), 4);
}

TEST_F(GlRenderBackendTest, TransparentDrawsFollowSortingOrderBeforeDistanceAndAdditiveAddsLight) {
    // The far blue square is sorted above the near red one; both half transparent.
    GameObject& nearRed = Draw(Square(4.0f), {1, 0, 0, 0.5f}, "Unlit/Transparent");
    GameObject& farBlue = Draw(Square(6.0f), {0, 0, 1, 0.5f}, "Unlit/Transparent");
    farBlue.GetComponent<MeshRenderer>()->SetSortingOrder(1);
    nearRed.GetTransform().SetPosition({-0.6f, 0, 0});
    // An additive red square over the green background makes yellow.
    Draw(Square(5.0f), {1, 0, 0, 1}, "Unlit/Additive").GetTransform().SetPosition({3.0f, 0, 0});

    Screenshot::Image image = Frame();
    const Vector3 both = camera->WorldToScreenPoint({-0.2f, 0, 4});
    // Red blended over green first, then blue over that: (0.25, 0.25, 0.5).
    ExpectColor(image.Pixel(static_cast<int>(both.x), static_cast<int>(both.y)), {0.25f, 0.25f, 0.5f, 1},
                0.03f);
    const Vector3 added = camera->WorldToScreenPoint({3.0f, 0, 5});
    ExpectColor(image.Pixel(static_cast<int>(added.x), static_cast<int>(added.y)), {1, 1, 0, 1});
}

TEST_F(GlRenderBackendTest, ACameraDrawnOnDemandIntoATextureIsSampledByAMaterial) {
    // A second camera, disabled, sees only a red square on layer 3 and draws into a texture.
    auto texture = RenderTexture::Create(64, 64, 16, "Mirror");
    GameObject& mirrorObject = GameObject::Create("MirrorCamera");
    Camera& mirror = mirrorObject.AddComponent<Camera>();
    mirror.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    mirror.SetBackgroundColor({0, 0, 1, 1});
    mirror.SetCullingMask(1 << 3);
    mirror.SetTargetTexture(texture);
    mirror.SetEnabled(false);
    GameObject& red = Draw(Square(5.0f), {1, 0, 0, 1});
    red.SetLayer(3);
    red.GetTransform().SetLocalScale({0.2f, 0.2f, 1});
    camera->SetCullingMask(~(1 << 3));

    // A square that shows the texture with its uvs, the mirror drawn just before it is.
    auto mesh = Square(5.0f);
    const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->SetUVs(uvs);
    GameObject& shown = Draw(mesh, {1, 1, 1, 1}, "Unlit");
    shown.GetComponent<MeshRenderer>()->GetMaterial().SetMainTexture("Mirror");
    int renders = 0;
    EventSubscription before =
        shown.GetComponent<MeshRenderer>()->WillRenderObjectEvent.Subscribe([&](Camera&) {
            ++renders;
            mirror.Render();
        });

    Screenshot::Image image = Frame();
    EXPECT_EQ(renders, 1);
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 5});
    const Vector3 edge = camera->WorldToScreenPoint({0.8f, 0.8f, 5});
    ExpectColor(image.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), {1, 0, 0, 1});
    ExpectColor(image.Pixel(static_cast<int>(edge.x), static_cast<int>(edge.y)), {0, 0, 1, 1});
}

TEST_F(GlRenderBackendTest, ImageEffectsReadTheCameraPictureAndItsDepth) {
    // The depth-of-field's depth view: black where the scene is in focus, white far away.
    struct ShowFocus : ImageEffect {
        Material material{"Hidden/SimpleDOF"};
        void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
            material.SetFloat("_FocusOffset", 5.0f);
            material.SetFloat("_FocusDepth", 0.5f);
            material.SetFloat("_FocusFalloff", 1.0f);
            Graphics::Blit(&source, destination, &material, 0);
        }
    };
    struct Invert : ImageEffect {  // a plain copy, to chain two effects
        void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
            Graphics::Blit(&source, destination);
        }
    };
    camera->GetGameObject().AddComponent<Invert>();
    camera->GetGameObject().AddComponent<ShowFocus>();
    Draw(Square(5.0f), {1, 0, 0, 1}).GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    Screenshot::Image image = Frame();
    ExpectColor(image.Pixel(kWidth / 2, kHeight / 2), {0, 0, 0, 1});
    ExpectColor(image.Pixel(4, 4), {1, 1, 1, 1});
}

// An effect on the solid surfaces runs before the transparent draws, which go on over its result
// and are still hidden by nearer solid surfaces: drawn straight onto the screen when no effect
// follows, over a picture of its own when one does.
TEST_F(GlRenderBackendTest, TransparentDrawsGoOverTheSolidEffectsResultBehindNearerSurfaces) {
    struct ShowFocus : ImageEffect {
        Material material{"Hidden/SimpleDOF"};
        bool OpaqueOnly() const override { return true; }
        void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
            // Black in focus (5 units away), white far from it.
            material.SetFloat("_FocusOffset", 5.0f);
            material.SetFloat("_FocusDepth", 0.5f);
            material.SetFloat("_FocusFalloff", 1.0f);
            Graphics::Blit(&source, destination, &material, 0);
        }
    };
    struct Copy : ImageEffect {
        void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
            Graphics::Blit(&source, destination);
        }
    };
    camera->GetGameObject().AddComponent<ShowFocus>();
    Draw(Square(5.0f), {1, 0, 0, 1}).GetTransform().SetLocalScale({3, 3, 1});
    GameObject& nearer = Draw(Square(3.0f), {0, 0, 1, 1});
    nearer.GetTransform().SetPosition({-0.5f, 0, 0});
    nearer.GetTransform().SetLocalScale({0.3f, 0.3f, 1});
    Draw(Square(4.0f), {1, 0, 0, 0.5f}, "Unlit/Transparent");

    for (const bool followed : {false, true}) {
        SCOPED_TRACE(followed ? "an effect follows" : "no effect follows");
        if (followed) camera->GetGameObject().AddComponent<Copy>();
        Screenshot::Image image = Frame();
        const Vector3 overFocus = camera->WorldToScreenPoint({0.5f, 0.5f, 4});
        const Vector3 behindNearer = camera->WorldToScreenPoint({-0.5f, 0, 3});
        ExpectColor(image.Pixel(static_cast<int>(overFocus.x), static_cast<int>(overFocus.y)),
                    {0.5f, 0, 0, 1}, 0.03f);
        ExpectColor(image.Pixel(static_cast<int>(behindNearer.x), static_cast<int>(behindNearer.y)),
                    {1, 1, 1, 1});
    }
}

// Before a scene's second frame its renderers' materials, those of inactive objects too, are drawn
// once out of sight in the states they may take; nothing of it shows in the frames.
TEST_F(GlRenderBackendTest, TheWarmUpDrawsEveryMaterialOutOfSight) {
    Draw(Square(5.0f), {1, 0, 0, 1}, "Standard").GetTransform().SetLocalScale({3, 3, 1});
    Draw(Square(4.0f), {0, 0, 1, 0.5f}, "Unlit/Transparent");
    Draw(Square(4.5f), {0.3f, 0.3f, 0.3f, 1}, "Unlit/Additive").GetTransform().SetPosition({2.0f, 0, 0});
    GameObject& pooled = Draw(Square(4.0f), {1, 1, 1, 1}, "Standard");
    pooled.GetComponent<MeshRenderer>()->GetMaterial().SetFloat("_Pattern", 2.0f);
    pooled.AddComponent<ParticleSystem>().GetMaterial().SetShaderName("Particles/Additive");
    pooled.SetActive(false);

    const Screenshot::Image before = Frame();
    const Screenshot::Image after = Frame();  // warmed up before its cameras
    // Solid and blended for the two solid materials, blended for the transparent one, added for
    // the additive one, once for the particles: into a texture and into the screen; then the
    // interface's six kinds of picture (three filters, sizes of a power of two and not).
    EXPECT_EQ(window->Backend().LastWarmUpDraws(), 2 * (2 + 2 + 1 + 1 + 1) + 6);
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    int differing = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const Color a = before.Pixel(x, y), b = after.Pixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.01f) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// The light worked out per vertex (the cheapest frames) gives a flat lit face, patterned or not,
// the colour it has with the light worked out per pixel.
TEST_F(GlRenderBackendTest, LightPerVertexMatchesLightPerPixelOnAFlatFace) {
    GameObject& plain = Draw(Square(0.0f), {0.8f, 0.3f, 0.2f, 1}, "Standard");
    plain.GetTransform().SetPosition({-2.5f, 0, 10});
    plain.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& striped = Draw(Square(0.0f), {0.8f, 0.3f, 0.2f, 1}, "Standard");
    striped.GetTransform().SetPosition({2.5f, 0, 10});
    striped.GetTransform().SetLocalScale({2, 2, 1});
    striped.GetComponent<MeshRenderer>()->GetMaterial().SetFloat("_Pattern", 1.0f);
    striped.GetComponent<MeshRenderer>()->GetMaterial().SetColor("_PatternColor", {0, 0, 1, 1});
    const Screenshot::Image perPixel = Frame();
    Shader::SetGlobalFloat("_VertexLight", 1.0f);
    const Screenshot::Image perVertex = Frame();
    Shader::SetGlobalFloat("_VertexLight", 0.0f);
    int differing = 0, compared = 0;
    for (const GameObject* square : {&plain, &striped}) {
        const Vector3 centre = camera->WorldToScreenPoint(square->GetTransform().Position());
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) {
                const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
                const Color a = perPixel.Pixel(x, y), b = perVertex.Pixel(x, y);
                ++compared;
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.08f) ++differing;
            }
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
    EXPECT_GT(perVertex
                  .Pixel(static_cast<int>(camera->WorldToScreenPoint({-2.5f, 0, 10}).x),
                         static_cast<int>(camera->WorldToScreenPoint({-2.5f, 0, 10}).y))
                  .r,
              0.3f);
}

// Each material draws with a program built for what it uses: every pattern, lighting, every
// particle shape. A program that fails to build or a variant that drops its feature shows here.
TEST_F(GlRenderBackendTest, EveryMaterialVariantDrawsWhatItUses) {
    struct Row {
        const char* shader;
        float pattern;
        Vector3 at;
    };
    const Row rows[] = {
        {"Unlit", 0, {-8, 2.5f, 10}}, {"Unlit", 1, {-4, 2.5f, 10}},   {"Unlit", 2, {0, 2.5f, 10}},
        {"Unlit", 3, {4, 2.5f, 10}},  {"Standard", 0, {8, 2.5f, 10}}, {"Standard", 1, {-8, -2.5f, 10}},
    };
    for (const Row& row : rows) {
        GameObject& square = Draw(Square(0.0f), {1, 0, 0, 1}, row.shader);
        square.GetTransform().SetPosition(row.at);
        square.GetTransform().SetLocalScale({0.9f, 0.9f, 1});
        Material& material = square.GetComponent<MeshRenderer>()->GetMaterial();
        material.SetFloat("_Pattern", row.pattern);
        material.SetColor("_PatternColor", {0, 0, 1, 1});
    }
    // One particle of each shape along the bottom, white over the green clear colour.
    for (int shape = 0; shape < 6; ++shape) {
        GameObject& object = GameObject::Create("Shape");
        auto& system = object.AddComponent<ParticleSystem>();
        system.SetEmissionEnabled(false);
        system.GetMaterial().SetShaderName("Particles/Transparent");
        system.GetMaterial().SetFloat("_Shape", static_cast<float>(shape));
        ParticleSystem::EmitParams params;
        params.position = Vector3{-6.0f + 2.5f * static_cast<float>(shape), -3.0f, 10.0f};
        params.startSize = 2.0f;
        params.startLifetime = 10.0f;
        params.startColor = Color{1, 1, 1, 1};
        params.velocity = Vector3{};
        system.Emit(params, 1);
    }

    Screenshot::Image image = Frame();
    auto countIn = [&](Vector3 centre, float half, auto&& test) {
        const Vector3 a = camera->WorldToScreenPoint(centre - Vector3{half, half, 0});
        const Vector3 b = camera->WorldToScreenPoint(centre + Vector3{half, half, 0});
        int n = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x)
                if (test(image.Pixel(x, y))) ++n;
        return n;
    };
    auto red = [](Color c) { return c.r > 0.3f && c.g < 0.4f && c.b < 0.4f; };
    auto blue = [](Color c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.3f; };
    auto white = [](Color c) { return c.r > 0.6f && c.b > 0.6f; };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.shader) + " pattern " + std::to_string(static_cast<int>(row.pattern)));
        EXPECT_GT(countIn(row.at, 0.8f, red), 20);
        if (row.pattern > 0)
            EXPECT_GT(countIn(row.at, 0.8f, blue), 20) << "the pattern is drawn";
        else
            EXPECT_EQ(countIn(row.at, 0.8f, blue), 0);
    }
    const Color unlit = image.Pixel(static_cast<int>(camera->WorldToScreenPoint(rows[0].at).x),
                                    static_cast<int>(camera->WorldToScreenPoint(rows[0].at).y));
    const Color lit = image.Pixel(static_cast<int>(camera->WorldToScreenPoint(rows[4].at).x),
                                  static_cast<int>(camera->WorldToScreenPoint(rows[4].at).y));
    ExpectColor(unlit, {1, 0, 0, 1});
    EXPECT_LT(lit.r, 0.95f) << "lit surfaces are shaded";
    for (int shape = 0; shape < 6; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        const Vector3 at{-6.0f + 2.5f * static_cast<float>(shape), -3.0f, 10.0f};
        EXPECT_GT(countIn(at, 1.0f, white), 6);
        // The ring leaves its middle open; the others cover it.
        const Vector3 middle = camera->WorldToScreenPoint(at);
        EXPECT_EQ(white(image.Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y))), shape != 1);
    }
}

// A displacement particle shows the picture published as "_ScreenTex" behind its ring, bent; with
// no such picture it draws its ring shape.
TEST_F(GlRenderBackendTest, ALensShowsTheScreenPictureBehindItsRing) {
    auto picture = RenderTexture::Create(kWidth, kHeight, 16, "Solid picture");
    GameObject& pictureObject = GameObject::Create("PictureCamera");
    Camera& pictureCamera = pictureObject.AddComponent<Camera>();
    pictureCamera.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    pictureCamera.SetBackgroundColor({0, 0, 1, 1});  // the published picture is blue
    pictureCamera.SetTargetTexture(picture);
    pictureCamera.SetDepth(-1.0f);
    GameObject& object = GameObject::Create("Lens");
    auto& system = object.AddComponent<ParticleSystem>();
    system.SetEmissionEnabled(false);
    system.GetMaterial().SetShaderName("Particles/Displacement");
    ParticleSystem::EmitParams params;
    params.position = Vector3{0, 0, 10};
    params.startSize = 6.0f;
    params.startLifetime = 10.0f;
    params.startColor = Color{1, 1, 1, 1};
    params.velocity = Vector3{};
    system.Emit(params, 1);

    auto ringPixels = [&](auto&& test) {
        Screenshot::Image image = Frame();
        int n = 0;
        for (int i = 0; i < 64; ++i) {  // around the crest, 0.68 of the radius
            const float a = 2.0f * Mathf::kPI * static_cast<float>(i) / 64.0f;
            const Vector3 p = camera->WorldToScreenPoint({2.04f * std::cos(a), 2.04f * std::sin(a), 10});
            if (test(image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)))) ++n;
        }
        return n;
    };
    Shader::SetGlobalTexture("_ScreenTex", "Solid picture");
    EXPECT_GT(ringPixels([](Color c) { return c.b > 0.7f && c.g < 0.3f; }), 56);
    Shader::SetGlobalTexture("_ScreenTex", "");
    EXPECT_GT(ringPixels([](Color c) { return c.r > 0.6f && c.b > 0.6f; }), 56) << "the ring is drawn";
}

TEST_F(GlRenderBackendTest, ScreenshotToAnUnwritablePathFailsWithAMessageAndKeepsNothing) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gl-test-dir-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "taken.png" /
                                        "inside");  // a folder where the file should go
    bool called = false;
    std::string message;
    Screenshot::CaptureScreenshot((folder / "taken.png").string(), [&](bool ok, const std::string& error) {
        called = true;
        EXPECT_FALSE(ok);
        message = error;
    });
    app->RunFrame(0.02);
    EXPECT_TRUE(called);
    EXPECT_NE(message.find("taken.png"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.png" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.png.writing"));
    std::filesystem::remove_all(folder);
}

}  // namespace
