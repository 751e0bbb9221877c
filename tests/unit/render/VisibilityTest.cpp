#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "support/AllocationCounter.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Records the visibility reports its object receives.
class VisibilityLog : public platform::Component {
public:
    VisibilityLog() { reports.reserve(128); }  // so that recording allocates nothing
    std::vector<bool> reports;
    void OnBecameVisible() override { reports.push_back(true); }
    void OnBecameInvisible() override { reports.push_back(false); }
};

std::shared_ptr<platform::Mesh> UnitQuad() {
    auto mesh = std::make_shared<platform::Mesh>("Quad");
    const Vector3 vertices[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

class VisibilityTest : public ::testing::Test {
protected:
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::RenderModule& module = platform::RenderModule::Install(app);
    platform::HeadlessRunner runner{app};
    GameObject& cameraObject = GameObject::Create("Main Camera");
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();

    // A quad in front of a camera at the origin looking along +z, 60 degrees of vertical view.
    GameObject& MakeQuad(Vector3 position, VisibilityLog** log = nullptr) {
        GameObject& quad = GameObject::Create("Quad");
        quad.GetTransform().SetPosition(position);
        quad.AddComponent<platform::MeshFilter>().SetMesh(UnitQuad());
        quad.AddComponent<platform::MeshRenderer>();
        auto& l = quad.AddComponent<VisibilityLog>();
        if (log) *log = &l;
        return quad;
    }

    const platform::NullRenderBackend& Null() {
        return static_cast<const platform::NullRenderBackend&>(module.Backend());
    }
};

TEST_F(VisibilityTest, ReportsOnlyChanges) {
    VisibilityLog* log = nullptr;
    GameObject& quad = MakeQuad({0, 0, 10}, &log);
    auto& renderer = *quad.GetComponent<platform::MeshRenderer>();
    runner.Step(3);
    EXPECT_EQ(log->reports, (std::vector<bool>{true}));
    EXPECT_TRUE(renderer.IsVisible());
    EXPECT_EQ(Null().LastFrame().meshes, 1);

    quad.GetTransform().SetPosition({0, 0, -10});  // behind the camera
    runner.Step(3);
    EXPECT_EQ(log->reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(Null().LastFrame().meshes, 0) << "what no camera sees is not drawn";

    quad.GetTransform().SetPosition({0, 0, 10});
    camera.SetCullingMask(~(1 << 9));
    quad.SetLayer(9);
    runner.Step(2);
    EXPECT_EQ(log->reports.size(), 2u) << "a layer the camera leaves out is not seen";
    camera.SetEnabled(false);
    camera.SetCullingMask(~0);
    runner.Step(2);
    EXPECT_EQ(log->reports.size(), 2u) << "no camera, nothing seen";
}

TEST_F(VisibilityTest, FrustumEdges) {
    // At distance 10 the half-height of the view is 10·tan(30°) ≈ 5.77; a unit quad reaches 0.5
    // beyond its centre. The quad is flat, so along the view axis only its plane counts.
    struct Case {
        Vector3 position;
        bool visible;
    };
    const Case cases[] = {
        {{0, 6.2f, 10}, true},   // centre above the edge, lower half still inside
        {{0, 6.4f, 10}, false},  // wholly above
        {{0, 0, 0.35f}, true},   // just beyond the near plane (0.3)
        {{0, 0, 0.25f}, false},  // closer than it
        {{0, 0, 999}, true},     // inside the far plane (1000)
        {{0, 0, 1001}, false},   // beyond it
        {{10.7f, 0, 10}, true},  // the view is wider than high: 16:9
        {{0, 0, -0.6f}, false},  // just behind
    };
    std::vector<VisibilityLog*> logs;
    for (const Case& c : cases) {
        VisibilityLog* log;
        MakeQuad(c.position, &log);
        logs.push_back(log);
    }
    runner.Step(1);
    for (std::size_t i = 0; i < logs.size(); ++i)
        EXPECT_EQ(logs[i]->reports == std::vector<bool>{true}, cases[i].visible)
            << cases[i].position.x << ", " << cases[i].position.y << ", " << cases[i].position.z;
}

TEST_F(VisibilityTest, DisabledOrDestroyedRenderers) {
    VisibilityLog* log = nullptr;
    GameObject& quad = MakeQuad({0, 0, 10}, &log);
    auto& renderer = *quad.GetComponent<platform::MeshRenderer>();
    runner.Step(1);
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsVisible());
    EXPECT_EQ(log->reports, (std::vector<bool>{true}))
        << "reported at the next render, not during the disable";
    runner.Step(1);
    EXPECT_EQ(log->reports, (std::vector<bool>{true, false}));
    renderer.SetEnabled(true);
    runner.Step(1);
    EXPECT_EQ(log->reports, (std::vector<bool>{true, false, true}));

    // A renderer without a mesh is never seen.
    VisibilityLog* bareLog = nullptr;
    GameObject& bare = MakeQuad({0, 0, 10}, &bareLog);
    bare.GetComponent<platform::MeshFilter>()->SetMesh(nullptr);
    runner.Step(1);
    EXPECT_TRUE(bareLog->reports.empty());

    // Destroyed while visible: nothing is sent to what is gone.
    platform::Ref<GameObject> ref(quad);
    platform::Destroy(quad);
    runner.Step(3);
    EXPECT_FALSE(ref);
}

TEST_F(VisibilityTest, CallbacksMayChangeOtherRenderers) {
    // One object hides another when it becomes visible (as effects switch on what they show).
    class Hider : public platform::Component {
    public:
        platform::Renderer* other = nullptr;
        void OnBecameVisible() override { other->SetEnabled(false); }
    };
    VisibilityLog* otherLog = nullptr;
    GameObject& first = MakeQuad({0, 0, 10});
    GameObject& second = MakeQuad({1, 0, 10}, &otherLog);
    first.AddComponent<Hider>().other = second.GetComponent<platform::MeshRenderer>();
    runner.Step(1);
    EXPECT_EQ(otherLog->reports, (std::vector<bool>{true}));
    runner.Step(1);
    EXPECT_EQ(otherLog->reports, (std::vector<bool>{true, false}));
}

TEST_F(VisibilityTest, CamerasDrawInDepthOrder) {
    GameObject& uiObject = GameObject::Create("UI Camera");
    auto& ui = uiObject.AddComponent<platform::Camera>();
    ui.SetDepth(5);
    camera.SetDepth(-1);
    GameObject& offObject = GameObject::Create("Disabled");
    offObject.AddComponent<platform::Camera>().SetEnabled(false);
    MakeQuad({0, 0, 10});
    runner.Step(1);
    EXPECT_EQ(module.LastCameras(), (std::vector<platform::Camera*>{&camera, &ui}));
    EXPECT_EQ(Null().LastFrame().cameras, 2);
    EXPECT_EQ(Null().LastFrame().meshes, 2) << "one quad, seen by both";
    EXPECT_EQ(Null().LastFrame().triangles, 4);
}

TEST_F(VisibilityTest, ParticleSystemsAreSeenAndDrawn) {
    GameObject& effects = GameObject::Create("Effects");
    effects.GetTransform().SetPosition({0, 0, 10});
    auto& ps = effects.AddComponent<platform::ParticleSystem>();
    auto& log = effects.AddComponent<VisibilityLog>();
    ps.Stop();
    runner.Step(1);
    EXPECT_EQ(log.reports, (std::vector<bool>{true})) << "an idle emitter in view counts as seen";
    EXPECT_EQ(Null().LastFrame().particleSystems, 0) << "but draws nothing";
    ps.Emit(3);
    runner.Step(1);
    EXPECT_EQ(Null().LastFrame().particles, 3);
}

TEST_F(VisibilityTest, RenderStepAllocatesNothingOnceWarm) {
    VisibilityLog* centre = nullptr;
    for (int i = 0; i < 50; ++i)
        MakeQuad({static_cast<float>(i % 10) * 3 - 15, 0, 10}, i == 5 ? &centre : nullptr);
    GameObject& effects = GameObject::Create("Effects");
    auto& ps = effects.AddComponent<platform::ParticleSystem>();
    ps.SetMaxParticles(100);
    runner.Step(2);
    // Things move in and out of view every frame.
    testsupport::AllocationCounter allocations;
    for (int frame = 0; frame < 60; ++frame) {
        cameraObject.GetTransform().SetPosition({frame % 2 == 0 ? 0.0f : 100.0f, 0, 0});
        ps.Emit(1);
        module.Render();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(centre->reports.size(), 60u) << "seen, then in and out of view every frame";
}

}  // namespace
