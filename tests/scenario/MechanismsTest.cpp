// Level mechanisms met by the real runner in Box2D worlds: riding moving platforms, falling
// platforms freed and frozen by its progress, areas changing its physics, locked ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "RunnerWorld.h"
#include "game/flow/MainGameParts.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/Rigidbody2DSinMove.h"

namespace {

using game::GameLayers::kGround;
using runnertest::kRestHeight;
using runnertest::RunnerWorld;
using BodyTypeEnum = platform::Rigidbody2D::BodyTypeEnum;
using AreaTypeEnum = game::AreaAffector::AreaTypeEnum;

/// A runner world whose level content finds the runner through the main game scene's parts.
struct MechanismsWorld : RunnerWorld {
    explicit MechanismsWorld(game::RunnerConfig config = {}) : RunnerWorld(config) {
        platform::GameObject::Create("MainGameParts")
            .AddComponent<game::MainGameParts>()
            .SetPlayer(*runner.object, runner.controller, runner.body);
    }

    /// A box on the Ground layer with a body of the given type; `center` and full `size` in
    /// world units.
    platform::Rigidbody2D& AddBodyGround(const std::string& tag, platform::Vector2 center,
                                         platform::Vector2 size) {
        platform::AwakeBatch batch;
        platform::GameObject& object = platform::GameObject::Create(tag + " platform");
        object.SetTag(tag);
        object.SetLayer(kGround);
        object.GetTransform().SetPosition({center.x, center.y, 0.0f});
        auto& body = object.AddComponent<platform::Rigidbody2D>();
        body.SetBodyType(BodyTypeEnum::Kinematic);
        object.AddComponent<platform::BoxCollider2D>().SetSize(size);
        return body;
    }
};

game::RunnerConfig RunnerAt(float x, float floorTop = 0.5f) {
    game::RunnerConfig config;
    config.position = {x, floorTop + kRestHeight};
    return config;
}

TEST(MechanismsTest, TheRunnerRidesPlatformsThatFollowItsProgress) {
    struct Case {
        const char* what;
        platform::Vector3 offset;
        float speed;
    };
    // Half a swing over the platform's length: it lifts the runner by the offset and lowers it
    // again by the far end, level with the floors at both ends.
    const Case cases[] = {
        {"vertical", {0.0f, 0.5f, 0.0f}, 0.05f},
        {"diagonal", {0.6f, 0.4f, 0.0f}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MechanismsWorld world(RunnerAt(0.0f));
        world.AddFloor("NeutralGround", -5.0f, 3.0f);
        // Platform from 3.2 to 12.8 at rest, its top at 0.5; the phase is a quarter swing at the
        // runner's entry (progress −5) so it starts level.
        platform::Rigidbody2D& platformBody =
            world.AddBodyGround("NeutralGround", {8.0f, 0.25f}, {9.6f, 0.5f});
        auto& mover = platformBody.GetGameObject().AddComponent<game::Rigidbody2DSinMove>();
        mover.SetOffset(c.offset);
        mover.SetSpeed(c.speed);
        world.AddFloor("NeutralGround", 13.6f, 40.0f);
        world.Play();

        float highest = 0.0f;
        float worstGap = 0.0f;
        int stepsOnPlatform = 0;
        ASSERT_TRUE(world.StepUntil(
            [&] {
                const float x = world.Position().x;
                const platform::Vector2 p = platformBody.Position();
                // Well inside the platform's ends, the runner stands on its top.
                if (x > p.x - 4.0f && x < p.x + 4.0f) {
                    ++stepsOnPlatform;
                    worstGap = std::max(worstGap, std::abs(world.Position().y - (p.y + 0.25f + kRestHeight)));
                    EXPECT_TRUE(world.runner.groundedCheck->IsGrounded()) << "at x " << x;
                }
                highest = std::max(highest, world.Position().y);
                return x > 20.0f;
            },
            600));
        EXPECT_EQ(world.Deaths(), 0);
        EXPECT_GT(stepsOnPlatform, 50);
        EXPECT_LT(worstGap, 0.03f);
        EXPECT_GT(highest, 0.5f + kRestHeight + c.offset.y - 0.05f) << "carried up with the platform";
        EXPECT_NEAR(world.Position().y, 0.5f + kRestHeight, 0.03f) << "back on the floor after it";
    }
}

/// Calls `watch` in every physics step, after the components created before it and before the
/// Box2D step: it sees what they decided, on the positions they decided it from.
class StepWatcher : public platform::Component {
public:
    std::function<void()> watch;
    void FixedUpdate() override { watch(); }
};

TEST(MechanismsTest, AFallingPlatformIsFreedAndFrozenByTheRunnersProgress) {
    struct Case {
        const char* what;
        float floorEnd;        // the runner runs off the end of its floor here
        bool frozenByPassing;  // else by the runner falling below −2, well before it passes
    };
    const Case cases[] = {{"passed", 40.0f, true}, {"fell", 6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr float kFloorTop = 1.5f;
        MechanismsWorld world(RunnerAt(0.0f, kFloorTop));
        world.AddGround("NeutralGround", {(c.floorEnd - 5.0f) * 0.5f, kFloorTop - 0.5f},
                        {c.floorEnd + 5.0f, 1.0f});
        // 10 units ahead, under the runner's floor and out of its way: once free it falls into
        // the void.
        platform::Rigidbody2D& body = world.AddBodyGround("NeutralGround", {10.0f, 0.0f}, {2.0f, 0.3f});
        auto& falling = body.GetGameObject().AddComponent<game::MakeDynamicWhenPlayerIsClose>();

        // Where the runner was in the step that freed the platform, and in the one that froze it.
        std::optional<platform::Vector2> freedAt, frozenAt;
        float platformYWhenFrozen = 0.0f;
        auto& watcher = platform::GameObject::Create("Watcher").AddComponent<StepWatcher>();
        watcher.watch = [&] {
            if (falling.Triggered() && !freedAt) {
                freedAt = world.Position();
                EXPECT_EQ(body.BodyType(), BodyTypeEnum::Dynamic);
                EXPECT_FLOAT_EQ(body.Position().y, 0.0f) << "held in place until then";
            }
            if (!falling.Enabled() && !frozenAt) {
                frozenAt = world.Position();
                platformYWhenFrozen = body.Position().y;
                EXPECT_EQ(body.BodyType(), BodyTypeEnum::Kinematic);
            }
        };
        world.Play();
        ASSERT_TRUE(world.StepUntil([&] { return frozenAt.has_value(); }, 400));
        ASSERT_TRUE(freedAt.has_value());

        const float stepTravel = 0.2f;  // the runner covers about 0.14 a step
        EXPECT_GE(freedAt->x, 5.0f);
        EXPECT_LT(freedAt->x, 5.0f + stepTravel);
        EXPECT_LT(platformYWhenFrozen, -1.0f) << "it fell while free";
        if (c.frozenByPassing) {
            EXPECT_GE(frozenAt->x, 15.0f);
            EXPECT_LT(frozenAt->x, 15.0f + stepTravel);
        } else {
            EXPECT_LT(frozenAt->x, 15.0f);
            EXPECT_LT(frozenAt->y, -2.0f);
            EXPECT_GT(frozenAt->y, -2.0f - 0.3f);
        }
        // Frozen where it was: the Box2D step after the freeze and the ones after it leave it.
        world.Step(20);
        EXPECT_FLOAT_EQ(body.Position().y, platformYWhenFrozen);
    }
}

TEST(MechanismsTest, OverlappingAreasChangeTheRunnersPhysicsWhileItIsInside) {
    MechanismsWorld world(RunnerAt(0.0f));
    world.AddFloor("NeutralGround", -5.0f, 40.0f);
    auto addArea = [](float x0, float x1, AreaTypeEnum type) {
        platform::AwakeBatch batch;
        platform::GameObject& object = platform::GameObject::Create("Area");
        object.SetLayer(game::GameLayers::kAreas);
        object.GetTransform().SetPosition({(x0 + x1) * 0.5f, 1.5f, 0.0f});
        auto& box = object.AddComponent<platform::BoxCollider2D>();
        box.SetSize({x1 - x0, 2.0f});
        box.SetIsTrigger(true);
        object.AddComponent<game::AreaAffector>().SetAreaTypeMask(game::AreaAffector::Mask(type));
    };
    addArea(5.0f, 9.0f, AreaTypeEnum::NoGravity);
    addArea(8.0f, 12.0f, AreaTypeEnum::NoFriction);

    game::AreaDetector* detector = world.runner.object->GetComponent<game::AreaDetector>();
    ASSERT_NE(detector, nullptr) << "the runner carries its area detector";
    std::vector<int> masks;
    auto subscription =
        detector->AreaTypeMaskDidChangeEvent.Subscribe([&](int mask) { masks.push_back(mask); });
    world.Play();

    struct Stop {
        float x;
        int mask;
        float gravityScale;
        bool noFriction;
    };
    const float authored = game::RunnerTuning::kGravityScale;
    const Stop stops[] = {{4.0f, 0, authored, false},
                          {6.0f, 4, 0.0f, false},
                          {8.5f, 6, 0.0f, true},
                          {10.0f, 2, authored, true},
                          {14.0f, 0, authored, false}};
    for (const Stop& s : stops) {
        ASSERT_TRUE(world.StepUntil([&] { return world.Position().x >= s.x; }, 300));
        EXPECT_EQ(detector->AreaTypeMask(), s.mask) << "at x " << s.x;
        EXPECT_FLOAT_EQ(world.runner.body->GravityScale(), s.gravityScale) << "at x " << s.x;
        EXPECT_EQ(world.runner.movement->DisableFriction(), s.noFriction) << "at x " << s.x;
    }
    EXPECT_EQ(masks, (std::vector<int>{4, 6, 2, 0}));
    EXPECT_EQ(world.Deaths(), 0);
}

TEST(MechanismsTest, ALockedPlatformIsGroundOfTheLockedTagUntilUnlocked) {
    for (const bool unlock : {false, true}) {
        SCOPED_TRACE(unlock ? "unlocked" : "locked");
        MechanismsWorld world(RunnerAt(0.0f));  // a blue runner
        auto& manager = platform::GameObject::Create("Locks").AddComponent<game::PlatformLockManager>();
        world.AddFloor("NeutralGround", -5.0f, 6.0f);
        platform::GameObject& piece = world.AddFloor("BlueGround", 6.3f, 40.0f);
        {
            platform::AwakeBatch batch;
            auto& lock = platform::GameObject::Create("Padlock").AddComponent<game::PlatformLock>();
            lock.SetPlatform(&piece);
            lock.SetLockedTag("RedGround");
        }
        if (unlock) manager.UnlockAllPlatforms();  // before the lock registers: opened when it does
        world.Play();
        world.StepUntil([&] { return world.Position().x > 12.0f; }, 300);
        EXPECT_EQ(piece.Tag(), unlock ? "BlueGround" : "RedGround");
        EXPECT_EQ(world.Deaths() > 0, !unlock);
    }
}

}  // namespace
