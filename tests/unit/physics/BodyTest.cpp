#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "unit/physics/PhysicsTestScene.h"

using namespace platform;
using namespace physicstest;

TEST(BodyTest, SettingsMadeBeforeTheBodyExistsAreApplied) {
    World w;
    GameObject& ball = GameObject::Create("ball");
    ball.SetActive(false);
    ball.GetTransform().SetPosition({0.0f, 5.0f, 2.0f});
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({3.0f, 0.0f});
    body.SetPosition({1.0f, 5.0f});
    ball.AddComponent<CircleCollider2D>();
    EXPECT_FALSE(body.HasBody());
    ball.SetActive(true);
    ASSERT_TRUE(body.HasBody());
    w.runner.Step(50);  // 1 s
    EXPECT_NEAR(body.Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f, 1e-6f);
    EXPECT_EQ(ball.GetTransform().Position().z, 2.0f);  // depth is the drawing's, left alone
}

TEST(BodyTest, BodyAndTransformFollowEachOther) {
    World w;
    MakeFloor("floor", 0.0f, 0.0f, 40.0f);
    GameObject& box = MakeBox("box", {0.0f, 0.6f});
    auto& body = *box.GetComponent<Rigidbody2D>();
    w.runner.Step(60);
    ASSERT_TRUE(body.IsSleeping());

    // Moved by other code through the transform: the body follows, awake, before the next step.
    box.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-6f);
    EXPECT_NEAR(body.Position().y, 4.0f, 1e-6f);
    w.runner.Step(1);
    EXPECT_LT(box.GetTransform().Position().y, 4.0f);
    EXPECT_FALSE(body.IsSleeping());

    // Teleported through the body: the transform follows at once.
    body.SetPosition({-3.0f, 2.0f});
    body.SetRotation(90.0f);
    EXPECT_NEAR(box.GetTransform().Position().x, -3.0f, 1e-6f);
    EXPECT_NEAR(box.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    w.runner.Step(80);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.GetTransform().Position().x, -3.0f, 1e-3f);
}

// Only bodies that moved are synchronised, so what must reach them still does: the pose of every
// step a body moved in (the one it falls asleep in too), a parent's move, and a kinematic move
// asked for before the body existed.
TEST(BodyTest, OnlyMovedBodiesAreSynchronisedAndNoMoveIsMissed) {
    World w;
    MakeFloor("floor", 0.0f, 0.0f, 40.0f);
    GameObject& box = MakeBox("box", {0.0f, 0.8f});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetAngularVelocity(30.0f);
    for (int step = 0; step < 200 && !body.IsSleeping(); ++step) {
        w.runner.Step(1);
        const Vector3 shown = box.GetTransform().Position();
        ASSERT_EQ(shown.x, body.Position().x) << "step " << step;
        ASSERT_EQ(shown.y, body.Position().y) << "step " << step;
    }
    ASSERT_TRUE(body.IsSleeping());

    GameObject& holder = GameObject::Create("holder");
    GameObject& carried = MakeBox("carried", {10.0f, 3.0f});
    carried.GetTransform().SetParent(&holder.GetTransform(), true);
    auto& carriedBody = *carried.GetComponent<Rigidbody2D>();
    carriedBody.SetGravityScale(0.0f);
    w.runner.Step(1);
    holder.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    w.runner.Step(1);
    EXPECT_NEAR(carriedBody.Position().x, 15.0f, 1e-4f) << "a parent's move reaches the body";
    EXPECT_NEAR(carriedBody.Position().y, 5.0f, 1e-4f);

    GameObject& lift = GameObject::Create("lift");
    lift.GetTransform().SetPosition({-5.0f, 3.0f, 0.0f});
    lift.SetActive(false);
    auto& liftBody = lift.AddComponent<Rigidbody2D>();
    liftBody.SetBodyType(Rigidbody2D::BodyTypeEnum::Kinematic);
    lift.AddComponent<BoxCollider2D>();
    liftBody.MovePosition({-6.0f, 4.0f});  // within one step's reach
    lift.SetActive(true);
    w.runner.Step(1);
    EXPECT_NEAR(liftBody.Position().x, -6.0f, 1e-4f) << "the move asked for while inactive";
    EXPECT_NEAR(lift.GetTransform().Position().y, 4.0f, 1e-4f);
    w.runner.Step(1);
    EXPECT_NEAR(liftBody.Position().x, -6.0f, 1e-4f) << "and it ended there";
}

TEST(BodyTest, MassIsOneWhateverTheSizeAndForcesFollowIt) {
    World w;
    GameObject& big = MakeBox("big", {0.0f, 0.0f}, 3.0f);
    auto& body = *big.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.AddForce({2.0f, 0.0f}, Rigidbody2D::ForceModeEnum::Impulse);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    body.SetMass(4.0f);
    body.SetVelocity({0.0f, 0.0f});
    body.AddForce({2.0f, 0.0f}, Rigidbody2D::ForceModeEnum::Impulse);
    EXPECT_NEAR(body.Velocity().x, 0.5f, 1e-5f);
    body.AddForce({0.0f, 40.0f});  // 10 m/s² on 4 kg, for one step
    w.runner.Step(1);
    EXPECT_NEAR(body.Velocity().y, 0.2f, 1e-4f);
    body.SetMass(0.0f);  // refused
    EXPECT_EQ(body.Mass(), 4.0f);
}

TEST(BodyTest, ABodyThatIsNotSimulatedTakesNoPart) {
    World w;
    MakeFloor("floor", 0.0f, 0.0f);
    GameObject& box = MakeBox("box", {0.0f, 3.0f});
    auto& body = *box.GetComponent<Rigidbody2D>();
    body.SetSimulated(false);
    w.runner.Step(50);
    EXPECT_EQ(box.GetTransform().Position().y, 3.0f);
    std::array<Collider2D*, 4> found;
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 3.0f}, 0.1f, found.data(), 4, Physics2D::kAllLayers), 0);
    body.SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 3.0f}, 0.1f, found.data(), 4, Physics2D::kAllLayers), 1);
    w.runner.Step(80);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

// Colliders on children belong to the parent's body; sizes follow the objects' scale, also
// when it changes later.
TEST(BodyTest, CollidersFollowTheirObjectsScaleAndAttachToTheParentsBody) {
    World w;
    MakeFloor("floor", 0.0f, 0.0f, 40.0f);
    GameObject& cart = GameObject::Create("cart");
    cart.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& body = cart.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);
    GameObject& wheel = GameObject::Create("wheel", &cart);
    wheel.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto& wheelShape = wheel.AddComponent<CircleCollider2D>();
    wheelShape.SetRadius(0.5f);
    ReportLog& cartLog = Listen(cart);
    ReportLog& wheelLog = Listen(wheel);
    EXPECT_EQ(wheelShape.AttachedRigidbody(), &body);
    w.runner.Step(100);
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.5f, 0.02f);  // wheel centre 0.5 above the floor
    EXPECT_EQ(cartLog.Count(Kind::CollisionEnter), 1);           // the body's object hears it too
    EXPECT_EQ(wheelLog.Count(Kind::CollisionEnter), 1);

    wheel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    w.runner.Step(100);
    EXPECT_NEAR(cart.GetTransform().Position().y, 2.0f, 0.02f);
    EXPECT_NEAR(body.Mass(), 1.0f, 1e-6f);

    GameObject& pill = GameObject::Create("pill");
    pill.GetTransform().SetPosition({5.0f, 3.0f, 0.0f});
    pill.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    pill.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
    pill.AddComponent<CapsuleCollider2D>().SetSize({0.5f, 1.0f});
    w.runner.Step(100);
    EXPECT_NEAR(pill.GetTransform().Position().y, 1.0f, 0.02f);  // 2 m tall once scaled
}

TEST(BodyTest, BadShapesAreRefusedAndTheOldShapeKept) {
    World w;
    GameObject& o = GameObject::Create("o");
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({0.0f, 1.0f});
    EXPECT_EQ(box.Size().x, 1.0f);
    auto& polygon = o.AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(polygon.SetPoints({{0, 0}, {1, 1}, {2, 2}}));  // no area
    EXPECT_FALSE(polygon.SetPoints({{0, 0}, {1, 0}}));
    EXPECT_EQ(polygon.Points().size(), 4u);
    EXPECT_TRUE(w.app.GetLog().Contains("refused", LogSeverityEnum::Error));
    // A scale that leaves no area builds nothing, and warns, instead of tripping Box2D.
    o.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    w.runner.Step(1);
    EXPECT_TRUE(box.Fixtures().empty());
    EXPECT_TRUE(w.app.GetLog().Contains("has no Box2D shape", LogSeverityEnum::Warning));
}

namespace {
// Records the transform's x where the drawing would read it.
struct DrawnPosition : platform::Component {
    float drawnX = 0.0f;
    platform::Routine Watch() {
        for (;;) {
            co_await platform::WaitForEndOfFrame{};
            drawnX = GetTransform().Position().x;
        }
    }
};
}  // namespace

// On the real clock the frame time rarely fits the physics steps; an interpolating body shows
// the pose between its last two steps while the frame is drawn, and its stepped pose after.
TEST(BodyTest, InterpolationShowsThePoseBetweenStepsOnlyWhileDrawing) {
    physicstest::World world;
    world.physics.SetGravity({0.0f, 0.0f});
    world.physics.SetDrawInterpolation(true);
    platform::GameObject& box = physicstest::MakeBox("box", {0.0f, 0.0f});
    auto& body = *box.GetComponent<platform::Rigidbody2D>();
    body.SetInterpolation(true);
    body.SetVelocity({10.0f, 0.0f});
    auto& drawn = box.AddComponent<DrawnPosition>();
    drawn.StartRoutine(drawn.Watch());
    world.runner.SetFrameTime(0.03);  // 0.03 s frames: steps fall at 0.02, 0.04, 0.06 ...
    world.runner.Step(2);             // time 0.06: three steps, the frame's time on the last one
    world.runner.Step(1);             // time 0.09: one step (0.08), 0.01 s beyond it
    const float stepped = body.Position().x;
    EXPECT_NEAR(box.GetTransform().Position().x, stepped, 1e-5f);  // restored after the frame
    // Drawn half-way (0.01 of a 0.02 step) from the previous step (0.06) towards the last (0.08).
    EXPECT_NEAR(drawn.drawnX, stepped - 0.1f, 1e-3f);
}
