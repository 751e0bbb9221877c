/*
 * Checks which renderers the cameras see, when objects are told that they came into or went out of
 * view, and what is then drawn. The tests place objects around a camera, step the runner, and
 * compare the reports collected by logging components with what was expected and with the null
 * back end's counters. Reports go out during a render, so a change made between steps shows up in
 * the log after the next one. Later tests hold the warm render step to zero allocations, compare
 * visibility with a brute-force check over hundreds of renderers, and fix the order of reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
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

// Members are initialized in the order written and lean on it: the module and the runner take app,
// and the camera component is added to cameraObject, so moving a line up could use something not
// yet built.
class VisibilityTest : public ::testing::Test {
protected:
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    // A back end that counts every draw; headless runs use one that is asked for none.
    platform::RenderModule& module =
        platform::RenderModule::Install(app, std::make_unique<platform::NullRenderBackend>());
    platform::HeadlessRunner runner{app};
    GameObject& cameraObject = GameObject::Create("Main Camera");
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();

    // A quad in front of a camera at the origin looking along +z, 60 degrees of vertical view.
    GameObject& MakeQuad(Vector3 position, VisibilityLog** log = nullptr) {
        GameObject& quad = GameObject::Create("Quad");
        quad.GetTransform().SetPosition(position);
        quad.AddComponent<platform::MeshFilter>().SetMesh(UnitQuad());
        quad.AddComponent<platform::MeshRenderer>();
        // The log sits on the same object as the renderer, since visibility reports go to the
        // components of that object. Callers get its address through the optional out parameter.
        auto& l = quad.AddComponent<VisibilityLog>();
        if (log) *log = &l;
        return quad;
    }

    const platform::NullRenderBackend& Null() {
        // The cast is unchecked, so this helper may be called only while the module's back end is
        // a NullRenderBackend.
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
    // The quad is back in front of the camera, so the cleared bit 9 is the one reason left for it
    // to stay unseen; a third report would show that the mask was ignored.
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
    // Vertically, 6.2 − 0.5 = 5.7 is under the 5.77 limit, while 6.4 − 0.5 = 5.9 is over it.
    // Sideways the limit is 5.77 × 16/9 ≈ 10.26, so a quad centred at 10.7 still reaches in with
    // its edge at 10.2.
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
    // After one frame a seen quad's log is exactly one true; an unseen quad's log differs from
    // that, because starting out of view is not reported.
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
    // The renderer's own flag drops at once, whereas the callback waits for the next render, so
    // the two disagree until the step below.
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
    // Only ref may be looked at now: quad, renderer and log refer to things that have been
    // destroyed. It does not keep the object alive and tests false once that is gone.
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
    // The Hider has already disabled this renderer, yet second still gets its true: what is seen
    // is settled before the callbacks run, and the false follows at the next render.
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

TEST_F(VisibilityTest, HeadlessCamerasOnlyFindWhatTheySee) {
    // From here Null() reads the back end that the module falls back to, not the one the fixture
    // installed.
    module.SetBackend(nullptr);  // the headless null back end
    VisibilityLog* seen = nullptr;
    VisibilityLog* behind = nullptr;
    GameObject& quad = MakeQuad({0, 0, 10}, &seen);
    MakeQuad({0, 0, -10}, &behind);
    int willRender = 0;
    auto subscription = quad.GetComponent<platform::MeshRenderer>()->WillRenderObjectEvent.Subscribe(
        [&](platform::Camera&) { ++willRender; });
    runner.Step(2);
    EXPECT_EQ(seen->reports, (std::vector<bool>{true}));
    EXPECT_TRUE(behind->reports.empty());
    EXPECT_EQ(willRender, 0) << "nothing is drawn, so nothing prepares for a draw";
    EXPECT_EQ(Null().LastFrame().cameras, 0);
    EXPECT_EQ(Null().LastFrame().meshes, 0);
    quad.GetTransform().SetPosition({0, 0, -10});
    runner.Step(1);
    EXPECT_EQ(seen->reports, (std::vector<bool>{true, false}));
}

TEST_F(VisibilityTest, RenderStepAllocatesNothingOnceWarm) {
    VisibilityLog* centre = nullptr;
    // The columns run from x = −15 to 12 in steps of 3; index 5 is at 5 × 3 − 15 = 0, straight
    // ahead of the camera, and its log is the one checked at the end.
    for (int i = 0; i < 50; ++i)
        MakeQuad({static_cast<float>(i % 10) * 3 - 15, 0, 10}, i == 5 ? &centre : nullptr);
    GameObject& effects = GameObject::Create("Effects");
    auto& ps = effects.AddComponent<platform::ParticleSystem>();
    ps.SetMaxParticles(100);
    // These frames come before the counter starts, so first-time growth of buffers is left out.
    // They also give centre its first report.
    runner.Step(2);
    // Things move in and out of view every frame.
    testsupport::AllocationCounter allocations;
    for (int frame = 0; frame < 60; ++frame) {
        cameraObject.GetTransform().SetPosition({frame % 2 == 0 ? 0.0f : 100.0f, 0, 0});
        ps.Emit(1);
        // Calling the module directly keeps the rest of a frame's work out of the allocation
        // count.
        module.Render();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // One true comes from the warm-up. Frame 0 keeps the camera at x = 0 and changes nothing, then
    // frames 1 to 59 each flip the state: 1 + 59 = 60, within the 128 entries that the log
    // reserves.
    EXPECT_EQ(centre->reports.size(), 60u) << "seen, then in and out of view every frame";
}

// Whatever the view (turned, mirrored, orthographic, an oblique near plane), what the cameras
// see is exactly what testing every renderer against every camera finds, while renderers move
// with a parent, are disabled and enabled again, grow too large for the tree, have their shared
// mesh rewritten, swapped or rewritten every frame.
TEST_F(VisibilityTest, SeenRenderersMatchTestingEveryOne) {
    // A fixed seed repeats the same scene on each run of a build, so the frame and renderer named
    // in a failure can be found again.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    GameObject& carrier = GameObject::Create("Carrier");
    auto shared = UnitQuad();
    auto dynamic = UnitQuad();
    dynamic->MarkDynamic();
    std::vector<platform::MeshRenderer*> renderers;
    for (int i = 0; i < 400; ++i) {
        GameObject& quad = MakeQuad({uniform(-300, 300), uniform(-40, 40), uniform(-20, 80)});
        quad.GetTransform().SetRotation(
            platform::Quaternion::Euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)));
        const float size = i % 25 == 0 ? 90.0f : uniform(0.2f, 4.0f);
        quad.GetTransform().SetLocalScale({size, size * uniform(0.5f, 2.0f), size});
        if (i % 7 == 0) quad.GetTransform().SetParent(&carrier.GetTransform(), true);
        if (i % 11 == 0) quad.GetComponent<platform::MeshFilter>()->SetMesh(shared);
        // The divisors overlap, so a renderer can have several traits at once. Index 143 = 11 × 13
        // is given shared and then dynamic, and keeps dynamic because that call comes last.
        if (i % 13 == 0) quad.GetComponent<platform::MeshFilter>()->SetMesh(dynamic);
        if (i % 17 == 0) quad.SetLayer(3);
        renderers.push_back(quad.GetComponent<platform::MeshRenderer>());
    }

    camera.SetCullingMask(~(1 << 3));
    GameObject& orthoObject = GameObject::Create("Orthographic");
    auto& ortho = orthoObject.AddComponent<platform::Camera>();
    ortho.SetOrthographic(true);
    ortho.SetOrthographicSize(12);
    ortho.SetFarClipPlane(60);
    GameObject& mirrorObject = GameObject::Create("Mirror");
    auto& mirror = mirrorObject.AddComponent<platform::Camera>();
    mirror.SetFarClipPlane(150);

    int mismatches = 0;
    std::string first;
    for (int frame = 0; frame < 90; ++frame) {
        const float t = static_cast<float>(frame);
        cameraObject.GetTransform().SetPosition({t * 6 - 250, 2, -5});
        cameraObject.GetTransform().SetRotation(platform::Quaternion::Euler(t * 0.7f, t * 3, t));
        orthoObject.GetTransform().SetPosition({200 - t * 4, 0, 10});
        orthoObject.GetTransform().SetRotation(platform::Quaternion::Euler(20, -t * 2, 30));
        // A reflection: the view flipped in y with its near plane on the mirror's surface.
        mirrorObject.GetTransform().SetPosition({t * 3 - 100, -4, -10});
        const platform::Matrix4x4 flip = platform::Matrix4x4::Scale({1, -1, 1});
        // Both overrides are reset before they are built again; without that, the flip and the
        // oblique plane would be applied on top of the previous frame's matrices, and two flips
        // cancel out.
        mirror.ResetWorldToCameraMatrix();
        mirror.SetWorldToCameraMatrix(mirror.WorldToCameraMatrix() * flip);
        mirror.ResetProjectionMatrix();
        mirror.SetProjectionMatrix(mirror.CalculateObliqueMatrix({0.2f, 1, 0.1f, -3}));
        carrier.GetTransform().SetPosition({std::sin(t * 0.1f) * 80, 0, 0});
        if (frame % 3 == 0) {
            std::vector<Vector3> vertices(4);
            // This block runs for frames 0, 3, 6, 9 and so on, so frame % 9 is 0, 3 or 6 and grow
            // is 1, 4 or 7: the mesh bounds swell and then shrink back.
            const float grow = 1 + static_cast<float>(frame % 9);
            vertices[0] = {-0.5f * grow, -0.5f, 0};
            vertices[1] = {0.5f, -0.5f, 0};
            vertices[2] = {0.5f, 0.5f * grow, 0};
            vertices[3] = {-0.5f, 0.5f, 0};
            dynamic->SetVertices(vertices);
        }
        if (frame == 30) {
            const Vector3 vertices[] = {{-6, -1, 0}, {8, -1, 0}, {8, 5, 0}, {-6, 5, 0}};
            shared->SetVertices(vertices);
        }
        // One renderer in five is off from frame 40 to frame 54, so it has to drop out of the
        // visible set and be found again at its current place.
        if (frame == 40)
            for (std::size_t i = 0; i < renderers.size(); i += 5) renderers[i]->SetEnabled(false);
        if (frame == 55)
            for (std::size_t i = 0; i < renderers.size(); i += 5) renderers[i]->SetEnabled(true);
        if (frame == 65)
            for (std::size_t i = 3; i < renderers.size(); i += 19)
                renderers[i]->GetGameObject().GetComponent<platform::MeshFilter>()->SetMesh(shared);
        // Stepped after all of this frame's changes, so the check below reads the same matrices
        // and bounds that the render used.
        runner.Step(1);

        const platform::Camera* cameras[] = {&camera, &ortho, &mirror};
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const platform::MeshRenderer& r = *renderers[i];
            // Brute force: a renderer should be visible if at least one camera passes it on
            // activity, geometry, layer and frustum. All three cameras stay enabled throughout, so
            // that is not tested here.
            bool expected = false;
            for (const platform::Camera* c : cameras)
                expected =
                    expected ||
                    (r.IsActiveAndEnabled() && r.HasGeometry() &&
                     (c->CullingMask() & (1 << r.GetGameObject().Layer())) != 0 &&
                     platform::Frustum::FromMatrix(c->ViewProjectionMatrix()).Intersects(r.WorldBounds()));
            // The counter is raised only on a mismatch, because && stops early; it is 0 just for
            // the first one, whose frame and index are kept for the message.
            if (r.IsVisible() != expected && mismatches++ == 0)
                first = "frame " + std::to_string(frame) + ", renderer " + std::to_string(i);
        }
    }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
}

TEST_F(VisibilityTest, ReportsGoInTheOrderRenderersWereEnabled) {
    class OrderLog : public platform::Component {
    public:
        std::vector<int>* order = nullptr;
        int id = 0;
        void OnBecameVisible() override { order->push_back(id); }
    };
    std::vector<int> order;
    order.reserve(16);
    std::vector<GameObject*> quads;
    for (int id = 0; id < 3; ++id) {
        GameObject& quad = MakeQuad({static_cast<float>(id), 0, 10});
        auto& log = quad.AddComponent<OrderLog>();
        log.order = &order;
        log.id = id;
        quads.push_back(&quad);
    }
    // Both calls come before the first render; together they move quad 0 behind 1 and 2 in the
    // reporting order, hence 1, 2, 0.
    quads[0]->GetComponent<platform::MeshRenderer>()->SetEnabled(false);
    quads[0]->GetComponent<platform::MeshRenderer>()->SetEnabled(true);  // now enabled last
    runner.Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

}  // namespace
