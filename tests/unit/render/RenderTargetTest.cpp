/*
 * Exercises the render layer with no real graphics device: a null back end counts what it is asked
 * to draw, and the frame tests step the runner and then read those counts. The fixture puts one
 * camera in front of one quad for the tests on pooled textures, chained image effects and renders
 * requested inside a frame. Two further tests build their own application, one to follow a single
 * particle through its life, the other to record which materials are warmed up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    const Vector3 vertices[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<HeadlessRunner>(app);
        // Ownership passes to the module on the next line; the raw pointer stays behind so that
        // tests can read the counters, and is good only while the module keeps this back end.
        backend = new NullRenderBackend();
        RenderModule::Install(app, std::unique_ptr<RenderBackend>(backend));
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        GameObject& shown = GameObject::Create("Shown");
        shown.AddComponent<MeshFilter>().SetMesh(Quad());
        renderer = &shown.AddComponent<MeshRenderer>();
    }

    Application app{ApplicationConfig{.echoLog = false}};
    std::unique_ptr<HeadlessRunner> runner;
    NullRenderBackend* backend = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(RenderTargetTest, TemporaryTexturesAreReusedBySizeAndDepth) {
    RenderTexture* a = RenderTexture::GetTemporary(64, 32, 0);
    RenderTexture::ReleaseTemporary(a);
    // Same size and depth, and a has been given back, so the pool hands out the very same object.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 0), a);
    RenderTexture* other = RenderTexture::GetTemporary(64, 32, 24);  // a is handed out; depth differs too
    EXPECT_NE(other, a);
    // Both textures are out on loan here, so the count covers handed-out textures as well as idle
    // ones.
    EXPECT_EQ(RenderTexture::PooledCount(), 2);
    EXPECT_EQ(RenderTexture::Find(a->Name()), a);
    auto owned = RenderTexture::Create(8, 8, 0, "Named");
    EXPECT_EQ(RenderTexture::Find("Named"), owned.get());
    owned.reset();
    EXPECT_EQ(RenderTexture::Find("Named"), nullptr);
}

TEST_F(RenderTargetTest, ImageEffectsChainThroughPooledTexturesWithoutAllocatingOnceWarm) {
    struct Pass : ImageEffect {
        int calls = 0;
        bool lastWasScreen = false;
        void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
            ++calls;
            // A null destination means that the pass writes to the screen, which falls to the last
            // enabled effect in the chain.
            lastWasScreen = destination == nullptr;
            Graphics::Blit(&source, destination);
        }
    };
    Pass& first = camera->GetGameObject().AddComponent<Pass>();
    Pass& second = camera->GetGameObject().AddComponent<Pass>();
    // Three frames let the pool and buffers reach their working size before counting begins; they
    // also count towards first.calls, giving 3 + 10 = 13.
    for (int i = 0; i < 3; ++i) runner->Step();
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) runner->Step();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(first.calls, 13);
    EXPECT_FALSE(first.lastWasScreen);
    EXPECT_TRUE(second.lastWasScreen);
    EXPECT_EQ(backend->LastFrame().blits, 2);
    EXPECT_EQ(RenderTexture::PooledCount(), 2);  // the camera's picture and one between the passes

    // With second out of the chain, first becomes the last pass, so it gets the null destination
    // and one blit remains.
    second.SetEnabled(false);
    runner->Step();
    EXPECT_EQ(backend->LastFrame().blits, 1);
    EXPECT_TRUE(first.lastWasScreen);
}

TEST_F(RenderTargetTest, OnDemandRendersRunBeforeTheCameraDrawsAndNeverNest) {
    GameObject& mirrorObject = GameObject::Create("Mirror");
    mirrorObject.GetTransform().SetPosition({0, 0, -10});
    Camera& mirror = mirrorObject.AddComponent<Camera>();
    mirror.SetTargetTexture(RenderTexture::Create(32, 32, 16));
    mirror.SetEnabled(false);
    int willRender = 0;
    EventSubscription reflect = renderer->WillRenderObjectEvent.Subscribe([&](Camera& seenBy) {
        ++willRender;
        EXPECT_EQ(&seenBy, camera);
        mirror.Render();  // would see the renderer again: no event from inside
    });
    runner->Step();
    // The mirror draws the same quad from inside the callback, yet that inner render raises no
    // second event; otherwise the callback would call itself again.
    EXPECT_EQ(willRender, 1);
    // The main camera and the mirror make two, of which the mirror alone has a target texture; the
    // quad is drawn once by each, hence two meshes.
    EXPECT_EQ(backend->LastFrame().cameras, 2);
    EXPECT_EQ(backend->LastFrame().targetCameras, 1);
    EXPECT_EQ(backend->LastFrame().meshes, 2);
}

TEST(ParticleOverLifetimeTest, ColourAndSizeFollowTheAgeAndFadeWithoutAGradient) {
    Application app{ApplicationConfig{.echoLog = false}};
    GameObject& object = GameObject::Create("Particles");
    auto& system = object.AddComponent<ParticleSystem>();
    system.SetEmissionEnabled(false);
    ParticleSystem::MainSettings main = system.Main();
    main.startLifetime = 1.0f;
    main.startSize = 2.0f;
    main.startColor = {1, 0.5f, 1, 1};
    system.SetMain(main);
    system.Emit(1);
    system.Simulate(0.5f);
    EXPECT_NEAR(system.Particles()[0].color.a, 0.75f, 1e-5f);  // 1 − 0.5²
    EXPECT_NEAR(system.Particles()[0].size, 2.0f, 1e-5f);

    ParticleSystem::ColorOverLifetime color;
    color.enabled = true;
    color.color = Gradient::Between({1, 1, 1, 1}, {0, 0, 0, 0});
    system.SetColorOverLifetime(color);
    ParticleSystem::SizeOverLifetime size;
    size.enabled = true;
    size.keys = {Vector2{0.0f, 0.0f}, Vector2{0.25f, 1.0f}, Vector2{1.0f, 0.5f}, Vector2{1.0f, 0.5f}};
    size.keyCount = 3;
    system.SetSizeOverLifetime(size);
    system.Simulate(0.25f);  // age 0.75
    const Particle& p = system.Particles()[0];
    // The gradient at age 0.75 is 0.25 in every channel and multiplies the start colour: green is
    // 0.5 × 0.25 = 0.125. Alpha is 0.25 too, so the gradient replaces the default fade, which
    // would give 1 − 0.75² = 0.4375.
    EXPECT_NEAR(p.color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(p.color.g, 0.125f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.25f, 1e-5f);
    // Age 0.75 is 0.5 / 0.75 ≈ 0.667 of the way from the key at 0.25 to the key at 1; the factor
    // has dropped from 1 to about 0.667, and times the start size 2 gives about 1.333.
    EXPECT_NEAR(p.size, 2.0f * (1.0f - 0.5f * (0.5f / 0.75f)), 1e-5f);
}

// Every renderer of a loaded scene, active or not, hands its material to the back end's warm-up,
// once, at the scene's second render (after the first has made the pictures materials read).
TEST(RenderWarmUpTest, ALoadedScenesRenderersAreWarmedUpOnceAtItsSecondRender) {
    struct WarmUpRecorder : NullRenderBackend {
        int warmUps = 0;
        std::vector<const Material*> meshes, particles;
        void BeginWarmUp() override {
            ++warmUps;
            meshes.clear();
            particles.clear();
        }
        void WarmUpMesh(const Material* material) override { meshes.push_back(material); }
        void WarmUpParticles(const Material* material) override { particles.push_back(material); }
    };
    Application app{ApplicationConfig{.echoLog = false}};
    HeadlessRunner runner(app);
    auto* backend = new WarmUpRecorder();
    RenderModule::Install(app, std::unique_ptr<RenderBackend>(backend));
    auto solid = std::make_shared<Material>("Standard");
    auto sparks = std::make_shared<Material>("Particles/Additive");
    app.RegisterScene("Level", [&](Scene&) {
        GameObject::Create("Camera").AddComponent<Camera>();
        GameObject& later = GameObject::Create("Pooled");
        later.AddComponent<MeshFilter>().SetMesh(Quad());
        later.AddComponent<MeshRenderer>().SetSharedMaterial(solid);
        later.AddComponent<ParticleSystem>().SetSharedMaterial(sparks);
        // The whole object is inactive, so neither renderer is drawn, yet both materials are
        // expected in the warm-up.
        later.SetActive(false);
    });

    for (int load = 0; load < 2; ++load) {
        app.LoadScene("Level", LoadSceneModeEnum::Single);
        runner.Step();
        // On the first load the count goes 0, then 1; on the second 1, then 2, since a fresh load
        // earns its own warm-up.
        EXPECT_EQ(backend->warmUps, load) << "load " << load;
        runner.Step();
        EXPECT_EQ(backend->warmUps, load + 1) << "load " << load;
        EXPECT_EQ(backend->meshes, std::vector<const Material*>{solid.get()});
        EXPECT_EQ(backend->particles, std::vector<const Material*>{sparks.get()});
        runner.Step(3);
        EXPECT_EQ(backend->warmUps, load + 1) << "load " << load;
    }
}

}  // namespace
