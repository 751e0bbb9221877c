/*
 * Runs small physics scenes and checks which collision and trigger reports their objects hear. A
 * test builds a World, places floors and boxes, attaches a ReportLog with Listen before the first
 * step, advances the runner and then reads the logged entries and the final poses. A step lasts
 * 0.02 s, so Step(100) is two seconds of simulation. The scenes cover contacts that begin and end
 * normally, colliders that vanish, change type or change layer, listeners that alter the world
 * from inside a report, kinematic carrying and exact repetition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PolygonCollider2D.h"
#include "unit/physics/PhysicsTestScene.h"

using namespace platform;
using namespace physicstest;

TEST(ContactReportTest, LandingReportsOneEnterWithUpNormalOnTheFloorTopAndWalkingOffOneExit) {
    World w;
    GameObject& floor = MakeFloor("floor", 0.0f, 0.0f);
    GameObject& box = MakeBox("box", {0.0f, 2.0f});
    ReportLog& boxLog = Listen(box);
    ReportLog& floorLog = Listen(floor);
    w.runner.Step(100);

    // Entry 0 is read next, so the test must stop here if nothing was logged. A size of one also
    // shows that resting on the floor adds no further reports.
    ASSERT_EQ(boxLog.entries.size(), 1u);
    // A reference into the log. It is read before the next Step, which appends to the same list
    // and may move its entries.
    const ReportLog::Entry& landing = boxLog.entries[0];
    EXPECT_EQ(landing.kind, Kind::CollisionEnter);
    EXPECT_EQ(landing.other, "floor");
    EXPECT_TRUE(landing.inFixedStep);
    // A flat side on a flat top gives Box2D's two-point manifold.
    EXPECT_EQ(landing.contactCount, 2);
    EXPECT_NEAR(landing.normal.x, 0.0f, 1e-4f);
    // The normal points from the other object towards the listener: up for the box here, down for
    // the floor below.
    EXPECT_NEAR(landing.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(landing.point.y, 0.0f, 0.02f);
    // The box is 1 m wide and falls straight, so the point lies within half a metre of the middle,
    // plus a small tolerance.
    EXPECT_LE(std::abs(landing.point.x), 0.5f + 0.02f);
    // Velocity of the other side minus the listener's own, hence positive for a box moving down. A
    // 1.5 m drop at 9.81 m/s² would end at about 5.4 m/s.
    EXPECT_GT(landing.relativeVelocity.y, 4.0f);  // the floor approaching the falling box
    EXPECT_FALSE(landing.otherHasBody);
    ASSERT_EQ(floorLog.entries.size(), 1u);
    EXPECT_EQ(floorLog.entries[0].other, "box");
    EXPECT_NEAR(floorLog.entries[0].normal.y, -1.0f, 1e-4f);
    EXPECT_TRUE(floorLog.entries[0].otherHasBody);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);

    // Slide off the right end of the floor.
    floor.GetComponent<BoxCollider2D>()->SetFriction(0.0f);
    // Friction is removed on both sides so that the box keeps its 4 m/s; 120 steps would then
    // carry it 9.6 m, past the edge.
    box.GetComponent<BoxCollider2D>()->SetFriction(0.0f);
    box.GetComponent<Rigidbody2D>()->SetVelocity({4.0f, 0.0f});
    w.runner.Step(120);
    ASSERT_EQ(boxLog.entries.size(), 2u);
    EXPECT_EQ(boxLog.entries[1].kind, Kind::CollisionExit);
    EXPECT_EQ(boxLog.entries[1].other, "floor");
    // An exit has no touching points left to describe.
    EXPECT_EQ(boxLog.entries[1].contactCount, 0);
    EXPECT_EQ(floorLog.Count(Kind::CollisionExit), 1);
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);
}

TEST(ContactReportTest, SensorReportsEnterAndExitOfABodyPassingThroughToBothSides) {
    World w;
    GameObject& gate = GameObject::Create("gate");
    gate.GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    auto& gateCollider = gate.AddComponent<BoxCollider2D>();
    // The gate spans x 4.5 to 5.5. With its radius of 0.25 the ball touches it from x 4.25 to
    // 5.75, which at 5 m/s is from 0.85 s to 1.15 s, well inside the two seconds simulated.
    gateCollider.SetSize({1.0f, 4.0f});
    gateCollider.SetIsTrigger(true);
    GameObject& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& body = ball.AddComponent<Rigidbody2D>();
    // Without gravity the ball keeps its height and speed, so its end position can be worked out
    // exactly: 5 m/s for 2 s is 10 m.
    body.SetGravityScale(0.0f);
    body.SetVelocity({5.0f, 0.0f});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    ReportLog& gateLog = Listen(gate);
    ReportLog& ballLog = Listen(ball);

    w.runner.Step(100);

    for (ReportLog* log : {&gateLog, &ballLog}) {
        ASSERT_EQ(log->entries.size(), 2u);
        EXPECT_EQ(log->entries[0].kind, Kind::TriggerEnter);
        EXPECT_EQ(log->entries[1].kind, Kind::TriggerExit);
        EXPECT_TRUE(log->entries[0].inFixedStep);
    }
    EXPECT_EQ(gateLog.entries[0].other, "ball");
    EXPECT_EQ(ballLog.entries[0].other, "gate");
    EXPECT_FLOAT_EQ(body.Velocity().x, 5.0f);  // a trigger pushes nothing
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.0f, 1e-3f);
}

// When a collider stops taking part (disabled, its object deactivated or destroyed), the other
// side hears one exit naming it while it still exists, and a body resting on it falls.
TEST(ContactReportTest, ContactsEndWithOneExitWhenAColliderGoesAway) {
    struct Case {
        const char* name;
        const char* target;  // whose collider goes away
        std::function<void(GameObject&)> act;
    };
    const std::vector<Case> cases = {
        {"disable floor collider", "floor",
         [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"deactivate floor", "floor", [](GameObject& o) { o.SetActive(false); }},
        {"destroy floor collider", "floor", [](GameObject& o) { Destroy(*o.GetComponent<BoxCollider2D>()); }},
        {"destroy floor", "floor", [](GameObject& o) { Destroy(o); }},
        {"disable box collider", "box",
         [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"destroy box", "box", [](GameObject& o) { Destroy(o); }},
        {"stop simulating box", "box",
         [](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetSimulated(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since the action removes or disables part of the scene.
        World w;
        GameObject& floor = MakeFloor("floor", 0.0f, 0.0f);
        GameObject& box = MakeBox("box", {0.0f, 0.6f});
        ReportLog& floorLog = Listen(floor);
        ReportLog& boxLog = Listen(box);
        w.runner.Step(120);  // long enough for the box to fall asleep on the floor
        // Sleeping matters: the removal has to produce the exit, and wake the box where the floor
        // goes, although the pair was at rest.
        ASSERT_TRUE(box.GetComponent<Rigidbody2D>()->IsSleeping());
        ASSERT_EQ(boxLog.Count(Kind::CollisionEnter), 1);

        bool boxGoes = std::string(c.target) == "box";
        // The side that stays is the one questioned. The other may be destroyed along with its
        // log, so that log must not be read after the action.
        ReportLog& witness = boxGoes ? floorLog : boxLog;
        // Acting from inside a frame, as game code does.
        w.runner.At(w.runner.Frame(), [&] { c.act(boxGoes ? box : floor); });
        // The scheduled lambda captures by reference, so it has to run while this iteration's
        // variables still exist.
        w.runner.Step(2);
        ASSERT_EQ(witness.Count(Kind::CollisionExit), 1);
        EXPECT_EQ(witness.entries.back().other, boxGoes ? "box" : "floor");
        // Still the one enter from the landing: the removal must not make the pair begin again.
        EXPECT_EQ(witness.Count(Kind::CollisionEnter), 1);
        // Where the floor went, the box must now drop through the place it occupied; where the box
        // went, there is nothing left to fall.
        if (!boxGoes) {
            w.runner.Step(30);
            EXPECT_LT(box.GetTransform().Position().y, 0.0f);
        }
    }
}

TEST(ContactReportTest, AColliderMadeOfSeveralFixturesReportsOnceAndAPairThatResumesReportsNothing) {
    World w;
    // A kinematic platform that will start to fall, as falling platforms do.
    GameObject& platform = MakeFloor("platform", 0.0f, 0.0f);
    auto& platformBody = platform.AddComponent<Rigidbody2D>();
    // Kinematic, so it holds still under the cup until the type is changed below.
    platformBody.SetBodyType(Rigidbody2D::BodyTypeEnum::Kinematic);
    // A concave U, split into several fixtures that all touch the platform at once.
    GameObject& cup = GameObject::Create("cup");
    cup.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& body = cup.AddComponent<Rigidbody2D>();
    auto& shape = cup.AddComponent<PolygonCollider2D>();
    // Outer size 2 by 1 m, with a notch 1.2 m wide that begins 0.3 m above the base. Box2D
    // polygons are convex, so this outline cannot be a single fixture.
    ASSERT_TRUE(shape.SetPoints(
        {{-1, 0}, {1, 0}, {1, 1}, {0.6f, 1}, {0.6f, 0.3f}, {-0.6f, 0.3f}, {-0.6f, 1}, {-1, 1}}));
    // Guards the premise: with one fixture, the single enter below would prove nothing.
    ASSERT_GT(shape.Fixtures().size(), 1u);
    ReportLog& log = Listen(cup);
    w.runner.Step(80);
    // Reports go by pair of colliders, not by pair of fixtures, so several touching pieces still
    // make one enter.
    EXPECT_EQ(log.Count(Kind::CollisionEnter), 1);
    EXPECT_EQ(log.Count(Kind::CollisionExit), 0);

    // Box2D drops and finds the contacts again when a body changes type; to the game the
    // contact never ended.
    platformBody.SetBodyType(Rigidbody2D::BodyTypeEnum::Dynamic);
    w.runner.Step(5);
    // Counts all kinds at once: neither an exit nor a second enter was added by the change of
    // type.
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_LT(platform.GetTransform().Position().y, -0.5f);

    // A real separation, to show that the pair kept through the type change still ends with its
    // exit.
    body.SetPosition({0.0f, 5.0f});
    w.runner.Step(1);
    EXPECT_EQ(log.Count(Kind::CollisionExit), 1);
}

// Listeners that create, destroy, move and disable bodies and colliders inside reports run
// while Box2D is unlocked: a locked-world assertion would abort this test.
TEST(ContactReportTest, ListenersMayChangeBodiesInsideReports) {
    // Reacts to its first reports with changes that Box2D forbids during its own step. Hitting the
    // floor teleports the box above the zone, and falling into the zone sets off the second
    // handler.
    class Mischief : public Component {
    public:
        GameObject* victim = nullptr;
        GameObject* floor = nullptr;
        int spawned = 0;
        void OnCollisionEnter2D(const Collision2D& collision) override {
            // The zone turns solid later on, so contacts with anything but the floor are ignored.
            if (collision.GetGameObject().Name() != "floor") return;
            GameObject& spawn = GameObject::Create("spawn");
            spawn.GetTransform().SetPosition({3.0f, 3.0f, 0.0f});
            spawn.AddComponent<Rigidbody2D>();
            spawn.AddComponent<CircleCollider2D>().SetRadius(0.3f);
            ++spawned;
            // Cleared after the destruction, so a second landing does not destroy the same object
            // again.
            if (victim) {
                Destroy(*victim);
                victim = nullptr;
            }
            // Changes the shape of a collider that belongs to the very contact being reported.
            collision.otherCollider->SetOffset({0.0f, 0.1f});
            GetGameObject().GetComponent<Rigidbody2D>()->SetPosition({-3.0f, 2.0f});
        }
        void OnTriggerEnter2D(Collider2D& other) override {
            // Makes the reported trigger solid, then changes the listener's own body and disables
            // the floor, all within one report.
            other.SetIsTrigger(false);
            GetGameObject().GetComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::BodyTypeEnum::Kinematic);
            floor->GetComponent<BoxCollider2D>()->SetEnabled(false);
        }
    };
    World w;
    GameObject& floor = MakeFloor("floor", 0.0f, 0.0f, 20.0f);
    GameObject& victim = MakeBox("victim", {6.0f, 0.6f});
    GameObject& box = MakeBox("box", {0.0f, 1.0f});
    auto& mischief = box.AddComponent<Mischief>();
    mischief.victim = &victim;
    mischief.floor = &floor;
    // A trigger the box meets after its teleport.
    GameObject& zone = GameObject::Create("zone");
    zone.GetTransform().SetPosition({-3.0f, 0.5f, 0.0f});
    auto& zoneCollider = zone.AddComponent<BoxCollider2D>();
    zoneCollider.SetIsTrigger(true);
    // The zone spans y 0.2 to 0.8, so the box, teleported to y 2 with its underside at 1.5, starts
    // clear of it and enters while falling.
    zoneCollider.SetSize({2.0f, 0.6f});

    w.runner.Step(120);
    EXPECT_GE(mischief.spawned, 1);
    // This and the two checks below hold only if the trigger handler ran, which needs the landing
    // and the teleport first.
    EXPECT_FALSE(zoneCollider.IsTrigger());
    EXPECT_EQ(box.GetComponent<Rigidbody2D>()->BodyType(), Rigidbody2D::BodyTypeEnum::Kinematic);
    EXPECT_FALSE(floor.GetComponent<BoxCollider2D>()->IsBuilt());
}

TEST(ContactReportTest, TheLayerMatrixStopsContactsBetweenMaskedLayers) {
    World w;
    // Set as 3 against 4 and read back as 4 against 3: the matrix is symmetric, and other pairs
    // such as 5 and 4 keep colliding.
    w.physics.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(w.physics.LayersCollide(4, 3));
    EXPECT_TRUE(w.physics.LayersCollide(5, 4));
    GameObject& floor = MakeFloor("floor", 0.0f, 0.0f, 20.0f);
    floor.SetLayer(4);
    GameObject& ghost = MakeBox("ghost", {-2.0f, 1.0f});
    ghost.SetLayer(3);
    GameObject& solid = MakeBox("solid", {2.0f, 1.0f});
    solid.SetLayer(5);
    ReportLog& ghostLog = Listen(ghost);
    ReportLog& solidLog = Listen(solid);
    w.runner.Step(120);
    EXPECT_TRUE(ghostLog.entries.empty());
    // Far below the floor, so the ghost really fell through and did not merely go unreported.
    EXPECT_LT(ghost.GetTransform().Position().y, -5.0f);
    EXPECT_EQ(solidLog.Count(Kind::CollisionEnter), 1);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);

    // A layer change of a resting (sleeping) body takes effect at the next step.
    solid.SetLayer(3);
    // Moving to the masked layer has to end the existing contact, and the box then falls as the
    // ghost did.
    w.runner.Step(1);
    EXPECT_EQ(solidLog.Count(Kind::CollisionExit), 1);
    w.runner.Step(30);
    EXPECT_LT(solid.GetTransform().Position().y, 0.0f);
}

// Moves the platform by 0.04 m a step (2 m/s times 0.02 s) and checks that it arrives each time
// while friction takes the rider along.
TEST(ContactReportTest, AKinematicPlatformMovedByKinematicMovesCarriesWhatStandsOnIt) {
    class Mover : public Component {
    public:
        Vector2 target;
        float speed = 2.0f;
        bool moving = false;
        // Holds the largest distance seen so far, so one late step would show at the end.
        float lastError = 0.0f;
        void FixedUpdate() override {
            auto* body = GetGameObject().GetComponent<Rigidbody2D>();
            // Measured before the target advances, so it compares where the previous move ended
            // with where it was meant to end.
            lastError = std::max(lastError, Vector2::Distance(body->Position(), target));
            if (!moving) return;
            target = target + Vector2{speed * Time::FixedDeltaTime(), 0.0f};
            body->MovePosition(target);
            body->MoveRotation(0.0f);
        }
    };
    World w;
    GameObject& platform = GameObject::Create("platform");
    auto& body = platform.AddComponent<Rigidbody2D>();
    body.SetBodyType(Rigidbody2D::BodyTypeEnum::Kinematic);
    auto& platformShape = platform.AddComponent<BoxCollider2D>();
    // The top lies at y 0.25, so the 1 m rider rests with its centre at 0.75.
    platformShape.SetSize({6.0f, 0.5f});
    platformShape.SetFriction(1.0f);
    auto& mover = platform.AddComponent<Mover>();
    GameObject& rider = MakeBox("rider", {0.0f, 0.8f});
    // Both surfaces need grip, as Box2D mixes the two friction values of a contact.
    rider.GetComponent<BoxCollider2D>()->SetFriction(1.0f);
    w.runner.Step(30);
    float riderStart = rider.GetTransform().Position().x;

    mover.moving = true;
    w.runner.Step(100);                 // 2 s at 2 m/s
    EXPECT_LT(mover.lastError, 1e-4f);  // every move reached its target in its step
    EXPECT_NEAR(platform.GetTransform().Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-6f);  // the move's velocity lasts one step only
    EXPECT_NEAR(rider.GetComponent<Rigidbody2D>()->Velocity().x, 2.0f, 0.05f);
    // Less than the platform's 4 m, because the rider slips until friction has brought it to
    // speed: at 9.81 m/s² that takes about 0.2 s and costs about 0.2 m.
    EXPECT_GT(rider.GetTransform().Position().x - riderStart, 3.5f);
    EXPECT_NEAR(rider.GetTransform().Position().y, 0.75f, 0.03f);

    // Stopped first, because the mover asks for rotation 0 in each moving step and would override
    // the 30 degrees.
    mover.moving = false;
    body.MoveRotation(30.0f);
    w.runner.Step(1);
    EXPECT_NEAR(body.Rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(platform.GetTransform().EulerAngles().z, 30.0f, 1e-2f);
}

// Headless runs must repeat bit for bit: the same scene gives the same poses and reports.
TEST(ContactReportTest, RunsRepeatExactly) {
    auto run = [] {
        // Created inside the lambda, so both runs start from an empty world. The log pointers are
        // valid while it lives, which is why the trace is built before returning.
        World w;
        MakeFloor("floor", 0.0f, 0.0f, 30.0f);
        std::vector<ReportLog*> logs;
        for (int i = 0; i < 30; ++i) {
            // Six columns 1.1 m apart, each box 0.6 m higher than the one before. Box 7 starts at
            // x -1.9 and y 5.2, turned by 49 degrees, so the pile tumbles through many contacts.
            GameObject& box = MakeBox(("box" + std::to_string(i)).c_str(),
                                      {float(i % 6) * 1.1f - 3.0f, 1.0f + float(i) * 0.6f}, 0.5f);
            box.GetTransform().SetEulerAngles({0.0f, 0.0f, float(i) * 7.0f});
            logs.push_back(&Listen(box));
        }
        w.runner.Step(200);
        std::string trace;
        for (ReportLog* log : logs) {
            Vector3 p = log->GetTransform().Position();
            trace += std::to_string(p.x) + "," + std::to_string(p.y) + ":";
            // Kind and partner are written in the order heard, so a changed order of reports also
            // makes the traces differ.
            for (const auto& e : log->entries) trace += std::to_string(int(e.kind)) + e.other + ";";
        }
        return trace;
    };
    std::string first = run();
    EXPECT_EQ(first, run());
    // Makes sure that the compared traces hold real contacts with the floor, not just positions.
    EXPECT_NE(first.find("floor"), std::string::npos);
}
