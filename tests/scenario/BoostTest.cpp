// The late colour switch boost and the speed-up pickups on the real runner in Box2D worlds,
// with the colour switch pressed through the touch controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/TimeManager.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PickupSetup.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/RunnerSetup.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/DataPaths.h"

namespace {

using namespace game;
using platform::Vector2;
using TypeEnum = SpeedUpPickup::SpeedUpPickupTypeEnum;

constexpr const char* kRed = PlayerColor::kDefaultRedGroundTag;
constexpr const char* kBlue = PlayerColor::kDefaultBlueGroundTag;
constexpr const char* kNeutral = PlayerColor::kDefaultNeutralGroundTag;

/// A settings folder of its own, so the controls never read or write a real player's settings.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillibar-boost-XXXXXX").string();
        _path = mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

/// One attempt: floors, the runner playing, the scene's controls, time manager and speed-up
/// manager. Frames are counted as the platform counts them (the first frame is 1).
struct Level {
    TempFolder folder;
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    TimeManager* time = nullptr;
    SpeedUpPickupManager* speedUps = nullptr;
    RunnerParts parts;
    LateColorSwitchBoost* late = nullptr;
    SpeedUpPickupPlayerBoost* pickupBoost = nullptr;

    std::vector<int> kickFrames;
    std::vector<float> kicks;
    struct Touch {
        int frame;
        float timeSinceSwitch;
        const platform::GameObject* object;
    };
    std::vector<Touch> touches;
    int deaths = 0;
    std::vector<platform::EventSubscription> subscriptions;

    explicit Level(QuillibarColor startColor, Vector2 start = {1.0f, 0.6f}) {
        platform::DataPaths::SetSettingsPath(folder.Path());
        platform::DataPaths::SetPersistentDataPath(folder.Path());
        GameLayers::ApplyCollisionMatrix(platform::PhysicsWorld::Install(app));
        platform::InputModule::Install(app);
        platform::GameObject& managers = platform::GameObject::Create("Managers");
        managers.AddComponent<GameControlsManager>();
        time = &managers.AddComponent<TimeManager>();
        speedUps = &managers.AddComponent<SpeedUpPickupManager>();

        RunnerConfig config;
        config.position = start;
        config.startColor = startColor;
        parts = RunnerSetup::Build(config);
        // The runner carries both boosts in the game; a builder that leaves one off gets it here.
        late = parts.object->GetComponent<LateColorSwitchBoost>();
        if (!late) late = &parts.object->AddComponent<LateColorSwitchBoost>();
        pickupBoost = parts.object->GetComponent<SpeedUpPickupPlayerBoost>();
        if (!pickupBoost) pickupBoost = &parts.object->AddComponent<SpeedUpPickupPlayerBoost>();
        parts.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);

        subscriptions.push_back(late->LateColorSwitchBoostEvent.Subscribe([this] {
            kickFrames.push_back(platform::Time::FrameCount());
            kicks.push_back(late->LastKick());
        }));
        subscriptions.push_back(parts.groundedCheck->GroundCollisionEnterEvent.Subscribe(
            [this](const CastHitInfo2D& hit, Vector2, int) {
                touches.push_back({platform::Time::FrameCount(), parts.color->TimeSinceLastColorSwitch(),
                                   hit.touchedObject.Get()});
            }));
        subscriptions.push_back(
            parts.controller->PlayerDidHitDeadlyElementEvent.Subscribe([this](PlayerController&) { ++deaths; }));
    }

    /// A floor piece whose top is at y = 0 from `left` to `right`.
    platform::GameObject& Floor(const char* tag, float left, float right) {
        platform::GameObject& object = platform::GameObject::Create(std::string("Floor ") + tag);
        object.SetTag(tag);
        object.SetLayer(GameLayers::kGround);
        object.GetTransform().SetPosition({(left + right) * 0.5f, -0.5f, 0.0f});
        object.AddComponent<platform::BoxCollider2D>().SetSize({right - left, 1.0f});
        return object;
    }

    /// A piece of ground, its centre and full size in world units.
    platform::GameObject& Box(const char* tag, Vector2 center, Vector2 size) {
        platform::GameObject& object = platform::GameObject::Create(std::string("Box ") + tag);
        object.SetTag(tag);
        object.SetLayer(GameLayers::kGround);
        object.GetTransform().SetPosition({center.x, center.y, 0.0f});
        object.AddComponent<platform::BoxCollider2D>().SetSize(size);
        return object;
    }

    /// Presses the colour switch so that the switch happens in frame `frame`.
    void SwitchInFrame(int frame) {
        runner.At(frame - 1, [] { platform::InputModule::Current()->Scripted().TouchDown(7, {100.0f, 300.0f}); });
        runner.At(frame, [] { platform::InputModule::Current()->Scripted().TouchUp(7); });
    }
    /// Runs until frame `frame` has run.
    void RunThroughFrame(int frame) { runner.Step(frame - platform::Time::FrameCount()); }

    /// The frame in which the runner first touches `object` (or any ground without one).
    std::optional<int> FirstTouch(const platform::GameObject* object = nullptr) const {
        for (const Touch& touch : touches)
            if (!object || touch.object == object) return touch.frame;
        return std::nullopt;
    }
    std::optional<Touch> TouchOf(const platform::GameObject* object) const {
        for (const Touch& touch : touches)
            if (touch.object == object) return touch;
        return std::nullopt;
    }
};

/// The frame in which a runner dropped at `start` lands on a flat floor.
int LandingFrame(Vector2 start) {
    Level level(QuillibarColor::Blue, start);
    level.Floor(kNeutral, -5.0f, 100.0f);
    level.runner.RunUntil([&] { return level.FirstTouch().has_value(); }, 200);
    EXPECT_TRUE(level.FirstTouch().has_value());
    return level.FirstTouch().value_or(0);
}

TEST(LateColorSwitchBoost, SwitchWhileStandingKicksOnlyOntoMatchingFloor) {
    const Vector2 start{1.0f, 0.3f};
    const int landed = LandingFrame(start);
    struct Case {
        const char* floor;
        QuillibarColor startColor;
        bool kicks;
    };
    const Case cases[] = {
        {kNeutral, QuillibarColor::Blue, true},  // neutral matches both colours
        {kNeutral, QuillibarColor::Red, true},
        {kRed, QuillibarColor::Blue, true},  // landed on the other colour, saved by the switch
        {kRed, QuillibarColor::Red, false},  // switched away from the floor's colour
        {kBlue, QuillibarColor::Blue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floor) + (c.startColor == QuillibarColor::Red ? ", red runner" : ", blue runner"));
        Level level(c.startColor, start);
        level.Floor(c.floor, -5.0f, 100.0f);
        // Within the wrong-colour tolerance of the landing.
        const int switchFrame = landed + 2;
        level.SwitchInFrame(switchFrame);
        level.RunThroughFrame(switchFrame);
        ASSERT_NE(level.parts.color->CurrentColor(), c.startColor);
        if (c.kicks) {
            ASSERT_EQ(level.kicks.size(), 1u);
            EXPECT_EQ(level.kickFrames[0], switchFrame);
            EXPECT_FLOAT_EQ(level.kicks[0], 1.7f);
            // Waiting in the movement for its next step.
            EXPECT_FLOAT_EQ(level.parts.movement->PendingVelocityBoost().x, 1.7f);
        } else {
            EXPECT_TRUE(level.kicks.empty());
        }
        level.runner.Step(3);
        EXPECT_EQ(level.parts.movement->PendingVelocityBoost().x, 0.0f);
        if (c.floor == std::string(kRed) && c.startColor == QuillibarColor::Blue) {
            EXPECT_EQ(level.deaths, 0);
        }
    }
}

TEST(LateColorSwitchBoost, AirSwitchKickShrinksWithTheTimeToLanding) {
    const Vector2 start{1.0f, 1.5f};
    const int landed = LandingFrame(start);
    struct Case {
        int stepsBeforeLanding;
        QuillibarColor startColor;  // the runner switches away from it
        const char* floor;
        std::optional<float> kick;
    };
    const Case cases[] = {
        {1, QuillibarColor::Blue, kRed, 1.7f * (1.0f - (0.02f / 0.15f) * (0.02f / 0.15f))},
        {2, QuillibarColor::Blue, kRed, 1.7f * (1.0f - (0.04f / 0.15f) * (0.04f / 0.15f))},  // about 1.58
        {2, QuillibarColor::Blue, kNeutral, 1.7f * (1.0f - (0.04f / 0.15f) * (0.04f / 0.15f))},
        {7, QuillibarColor::Blue, kRed, 1.7f * (1.0f - (0.14f / 0.15f) * (0.14f / 0.15f))},
        {8, QuillibarColor::Blue, kRed, std::nullopt},   // 0.16 s: too late
        {10, QuillibarColor::Blue, kRed, std::nullopt},  // 0.2 s
        {2, QuillibarColor::Red, kRed, std::nullopt},    // landed on the other colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stepsBeforeLanding) + " steps, floor " + c.floor);
        Level level(c.startColor, start);
        level.Floor(c.floor, -5.0f, 100.0f);
        level.SwitchInFrame(landed - c.stepsBeforeLanding);
        level.RunThroughFrame(landed);
        ASSERT_EQ(level.FirstTouch(), landed);
        EXPECT_NEAR(level.touches[0].timeSinceSwitch, 0.02f * c.stepsBeforeLanding, 1e-4);
        if (c.kick) {
            ASSERT_EQ(level.kicks.size(), 1u);
            EXPECT_EQ(level.kickFrames[0], landed);
            EXPECT_NEAR(level.kicks[0], *c.kick, 1e-3);
        } else {
            EXPECT_TRUE(level.kicks.empty());
        }
    }
    EXPECT_NEAR(1.7f * (1.0f - (0.04f / 0.15f) * (0.04f / 0.15f)), 1.58f, 0.005f);
}

TEST(LateColorSwitchBoost, OneKickUntilTheNextSwitch) {
    // Two neutral pieces meeting at x = 8: after a kick on the first, touching the second while
    // still inside the landing window gives nothing; a new switch kicks again.
    const Vector2 start{1.0f, 0.3f};
    int seam = 0;
    {
        Level dry(QuillibarColor::Blue, start);
        dry.Floor(kNeutral, -5.0f, 8.0f);
        platform::GameObject& second = dry.Floor(kNeutral, 8.0f, 100.0f);
        dry.runner.RunUntil([&] { return dry.FirstTouch(&second).has_value(); }, 300);
        ASSERT_TRUE(dry.FirstTouch(&second).has_value());
        seam = *dry.FirstTouch(&second);
    }
    Level level(QuillibarColor::Blue, start);
    level.Floor(kNeutral, -5.0f, 8.0f);
    platform::GameObject& second = level.Floor(kNeutral, 8.0f, 100.0f);
    level.SwitchInFrame(seam - 3);
    level.SwitchInFrame(seam + 20);
    level.RunThroughFrame(seam + 20);

    const auto touch = level.TouchOf(&second);
    ASSERT_TRUE(touch.has_value());
    EXPECT_EQ(touch->frame, seam);
    EXPECT_NEAR(touch->timeSinceSwitch, 0.06f, 1e-4);  // would have earned a landing kick
    EXPECT_EQ(level.kickFrames, (std::vector<int>{seam - 3, seam + 20}));
}

// Both kicks need the touched ground below the runner: switching while touching only a wall or
// a ceiling, or just before touching one, gives nothing.
TEST(LateColorSwitchBoost, KicksNeedGroundBelow) {
    struct Surface {
        const char* name;
        Vector2 start;
        float gravityScale;  // a wall is met floating, a ceiling falling upwards
        Vector2 center, size;
        bool kicks;
    };
    const Surface surfaces[] = {
        {"floor", {1.0f, 1.5f}, 1.0f, {20.0f, -0.5f}, {60.0f, 1.0f}, true},
        {"wall", {1.0f, 5.0f}, 0.0f, {4.5f, 5.0f}, {1.0f, 20.0f}, false},
        {"ceiling", {1.0f, 0.6f}, -0.5f, {20.0f, 3.0f}, {60.0f, 1.0f}, false},
    };
    auto build = [](const Surface& surface) {
        auto level = std::make_unique<Level>(QuillibarColor::Blue, surface.start);
        level->Box(kNeutral, surface.center, surface.size);
        level->parts.body->SetGravityScale(surface.gravityScale);
        return level;
    };
    for (const Surface& surface : surfaces) {
        int touched = 0;
        {
            const auto dry = build(surface);
            ASSERT_TRUE(dry->runner.RunUntil([&] { return dry->FirstTouch().has_value(); }, 200))
                << surface.name;
            touched = *dry->FirstTouch();
        }
        for (const int switchFrame : {touched - 2, touched + 3}) {
            SCOPED_TRACE(std::string(surface.name) +
                         (switchFrame < touched ? ", switch before the touch" : ", switch while touching"));
            const auto level = build(surface);
            level->SwitchInFrame(switchFrame);
            level->RunThroughFrame(touched + 6);
            ASSERT_EQ(level->FirstTouch(), touched);
            ASSERT_EQ(level->parts.color->CurrentColor(), QuillibarColor::Red);
            EXPECT_EQ(level->kicks.size(), surface.kicks ? 1u : 0u);
        }
    }
}

// A colour set directly (the level start, a respawn) neither kicks at once, whatever the runner
// stands on, nor opens the landing window.
TEST(LateColorSwitchBoost, ADirectlySetColourNeverKicks) {
    struct Case {
        const char* what;
        Vector2 start;
        const char* floor;
        std::function<void(Level&)> setColour;
        int framesBeforeTouch;  // when the colour is set: before the first touch, or after it if negative
    };
    const Case cases[] = {
        {"set in the air, then a landing on its colour",
         {1.0f, 1.5f},
         kRed,
         [](Level& level) { level.parts.controller->SwitchColorToColor(QuillibarColor::Red); },
         3},
        {"set while standing on neutral ground",
         {1.0f, 0.3f},
         kNeutral,
         [](Level& level) { level.parts.controller->SwitchColorToColor(QuillibarColor::Red); },
         -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int touched = LandingFrame(c.start);
        Level level(QuillibarColor::Blue, c.start);
        level.Floor(c.floor, -5.0f, 100.0f);
        level.runner.At(touched - c.framesBeforeTouch, [&] { c.setColour(level); });
        level.RunThroughFrame(touched + 40);
        ASSERT_EQ(level.FirstTouch(), touched);
        EXPECT_EQ(level.parts.color->CurrentColor(), QuillibarColor::Red);
        EXPECT_TRUE(level.kicks.empty());
        EXPECT_EQ(level.deaths, 0);
    }

    // A respawn as the gameplay manager makes one, from inside the death report: the runner dies
    // on the seam of blue and neutral ground and comes back red above it. The colour is set at
    // the end of that frame, while the neutral ground is still in the contact table.
    Level level(QuillibarColor::Blue, {1.0f, 0.3f});
    level.Floor(kBlue, -5.0f, 6.0f);
    level.Floor(kNeutral, 6.0f, 100.0f);
    auto respawn =
        level.parts.controller->PlayerDidHitDeadlyElementEvent.Subscribe([](PlayerController& runner) {
            if (runner.GetGameObject().GetComponent<PlayerColor>()->CurrentColor() == QuillibarColor::Blue)
                runner.TeleportToPosition({4.0f, 1.5f, 0.0f}, QuillibarColor::Red);
        });
    ASSERT_TRUE(level.runner.RunUntil([&] { return level.deaths > 0; }, 200));
    ASSERT_EQ(level.parts.groundedCheck->GroundTag(), kNeutral);
    level.runner.Step(60);
    EXPECT_EQ(level.parts.color->CurrentColor(), QuillibarColor::Red);
    EXPECT_TRUE(level.kicks.empty());
}

/// Settles the runner on a long neutral floor, then runs it into a bolt.
struct BoltRun {
    int frame = 0;           // in which the bolt was picked
    float before = 0.0f;     // horizontal speed after the step of the pickup
    float after = 0.0f;      // after the next step
    float pending = 0.0f;    // the movement's boost at the end of the pickup's frame
    float leftOver = 0.0f;   // the movement's boost after the next step
};

/// With `disableAccelerationInFrame`, an area without acceleration takes the runner from then on.
BoltRun RunIntoBolt(std::optional<int> disableAccelerationInFrame) {
    Level level(QuillibarColor::Blue, {1.0f, 0.3f});
    level.Floor(kNeutral, -5.0f, 200.0f);
    PickupSetup::CreateSpeedUpPickup({30.0f, 0.5f}, TypeEnum::Bolt);
    BoltRun run;
    auto sub = level.speedUps->SpeedUpWasPickedUpEvent.Subscribe([&](TypeEnum) { run.frame = platform::Time::FrameCount(); });
    if (disableAccelerationInFrame)
        level.runner.At(*disableAccelerationInFrame - 1, [&] {
            level.parts.controller->ApplyAreaTypeMask(PlayerController::kAreaNoAcceleration);
        });
    EXPECT_TRUE(level.runner.RunUntil([&] { return run.frame != 0; }, 400));
    run.before = level.parts.body->Velocity().x;
    run.pending = level.parts.movement->PendingVelocityBoost().x;
    level.runner.Step();
    run.after = level.parts.body->Velocity().x;
    run.leftOver = level.parts.movement->PendingVelocityBoost().x;
    return run;
}

TEST(SpeedUpPickupPlayerBoost, BoltAddsFourToTheNextStepUnlessAccelerationIsDisabled) {
    const BoltRun normal = RunIntoBolt(std::nullopt);
    ASSERT_NE(normal.frame, 0);
    EXPECT_FLOAT_EQ(normal.pending, 4.0f);
    // Settled speed v holds v = (v + force × dt) × 0.9, so the bolt shows as 4 × 0.9 more.
    EXPECT_NEAR(normal.after - normal.before, 4.0f * 0.9f, 0.05f);
    EXPECT_EQ(normal.leftOver, 0.0f);

    const BoltRun disabled = RunIntoBolt(normal.frame - 3);
    ASSERT_NE(disabled.frame, 0);
    EXPECT_FLOAT_EQ(disabled.pending, 4.0f);
    EXPECT_NEAR(disabled.after, disabled.before * 0.9f, 0.05f);  // only friction
    EXPECT_EQ(disabled.leftOver, 0.0f);  // the boost is lost
}

TEST(SpeedUpPickupPlayerBoost, EachSkatePickupEndsThreeSecondsAfterItself) {
    Level level(QuillibarColor::Blue, {1.0f, 0.3f});
    level.Floor(kNeutral, -5.0f, 3000.0f);
    SpeedUpPickup& first = *PickupSetup::CreateSpeedUpPickup({-100.0f, 50.0f}, TypeEnum::Skate).GetComponent<SpeedUpPickup>();
    SpeedUpPickup& second = *PickupSetup::CreateSpeedUpPickup({-100.0f, 60.0f}, TypeEnum::Skate).GetComponent<SpeedUpPickup>();
    std::vector<float> started, finished;
    auto startSub = level.pickupBoost->SkatingDidStartEvent.Subscribe([&] { started.push_back(platform::Time::CurrentTime()); });
    auto finishSub = level.pickupBoost->SkatingDidFinishEvent.Subscribe([&] {
        finished.push_back(platform::Time::CurrentTime());
        EXPECT_FALSE(level.pickupBoost->Skating());
        EXPECT_FALSE(level.parts.movement->UseSkateFriction());
    });
    level.runner.At(10, [&] { first.OnTriggerEnter2D(*level.parts.collider); });
    level.runner.At(110, [&] { second.OnTriggerEnter2D(*level.parts.collider); });
    level.runner.Step(12);
    EXPECT_TRUE(level.pickupBoost->Skating());
    EXPECT_TRUE(level.parts.movement->UseSkateFriction());
    level.runner.RunFor(7.0);

    ASSERT_EQ(started.size(), 2u);
    EXPECT_NEAR(started[1] - started[0], 2.0f, 1e-4);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_NEAR(finished[0] - started[0], 3.0f, 0.021f);
    EXPECT_NEAR(finished[1] - started[1], 3.0f, 0.021f);
}

TEST(SpeedUpPickupPlayerBoost, SlowTimeRunsTenSecondsOfGameTimeAtHalfSpeed) {
    Level level(QuillibarColor::Blue, {1.0f, 0.3f});
    level.Floor(kNeutral, -5.0f, 1000.0f);
    SpeedUpPickup& slow = *PickupSetup::CreateSpeedUpPickup({-100.0f, 50.0f}, TypeEnum::SlowTime).GetComponent<SpeedUpPickup>();
    struct Moment {
        float scaled;
        float real;
    };
    std::optional<Moment> start, end;
    auto now = [] { return Moment{platform::Time::CurrentTime(), platform::Time::RealtimeSinceStartup()}; };
    auto startSub = level.pickupBoost->SlowMotionDidStartEvent.Subscribe([&] { start = now(); });
    auto endSub = level.pickupBoost->SlowMotionDidFinishEvent.Subscribe([&] {
        end = now();
        EXPECT_FALSE(level.pickupBoost->SlowMotion());
    });
    level.runner.At(10, [&] { slow.OnTriggerEnter2D(*level.parts.collider); });
    level.runner.Step(11);
    ASSERT_TRUE(start.has_value());
    EXPECT_TRUE(level.pickupBoost->SlowMotion());

    level.runner.RunFor(5.0);
    EXPECT_FLOAT_EQ(level.time->GameTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.5f);
    ASSERT_TRUE(level.runner.RunUntil([&] { return end.has_value(); }, 2000));

    EXPECT_NEAR(end->scaled - start->scaled, 10.0f, 0.021f);
    // The ramp down takes a third of a second of real time at scales between 1 and 0.5.
    EXPECT_NEAR(end->real - start->real, 20.0f, 0.25f);
    level.runner.RunFor(1.0);
    EXPECT_EQ(level.time->GameTimeScale(), 1.0f);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

}  // namespace
