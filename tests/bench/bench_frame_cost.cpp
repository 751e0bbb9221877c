// What a headless frame of the game costs against bare Box2D stepping the same world.
//
// The long level is 3,000 units of 400 ground pieces (a hair's gap between them, so the level
// builder keeps them as 400 colliders) and 300 coins above the running line, so that they stay
// in the level the whole run; the runner runs straight on without a touch. The game frame is
// played through the real game (its scenes, managers, Box2D and the touch path), headless,
// once plain and once dressed as in the window. The bare figure steps a Box2D world holding
// copies of the game world's fixtures, with the runner as its one dynamic body driven at the
// runner's speed. The first world's levels are played by their shipped replays. Times are the
// main thread's processor time.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/MainGameParts.h"
#include "game/level/LevelDescription.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"

namespace {

constexpr int kGroundPieces = 400;
constexpr int kCoins = 300;
constexpr float kLevelLength = 3000.0f;
constexpr float kPieceGap = 0.01f;
constexpr float kFrameSeconds = 0.02f;

game::LevelDescription LongLevel() {
    game::LevelDescription level;
    level.fileName = "Long.json";
    level.scene = "Long";
    level.playerStart = {1.0f, 1.0f};
    level.finishPos = {kLevelLength - 2.0f, 3.0f};
    const float piece = kLevelLength / kGroundPieces;
    for (int i = 0; i < kGroundPieces; ++i) {
        game::LevelObjectDescription ground;
        ground.type = "ground";
        ground.index = static_cast<int>(level.objects.size());
        ground.tag = "NeutralGround";
        ground.pos = {piece * (static_cast<float>(i) + 0.5f), 0.5f};
        ground.size = {piece - kPieceGap, 1.0f};
        level.objects.push_back(ground);
    }
    for (int i = 0; i < kCoins; ++i) {
        game::LevelObjectDescription coin;
        coin.type = "coin";
        coin.index = static_cast<int>(level.objects.size());
        coin.pos = {kLevelLength * (static_cast<float>(i) + 0.5f) / kCoins, 6.0f};
        level.objects.push_back(coin);
    }
    return level;
}

std::string TempDataFolder(const char* what) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("quillibar-bench-" + std::string(what) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

int CountFixtures(b2World& world, bool sensors) {
    int count = 0;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            count += fixture->IsSensor() == sensors;
    return count;
}

/// Runs the game frame of `attempt` until the benchmark has enough; starts a new attempt
/// (untimed) whenever one ends.
struct GameFrames {
    bool dressed = false;
    game::LevelDescription level;
    std::string folder;
    std::unique_ptr<game::AttemptRunner> attempt;

    bool Restart(benchmark::State& state) {
        attempt.reset();
        game::AttemptRunner::Options options;
        options.dataDir = folder;
        if (dressed) options.beforeLoad = [](platform::Application& app) { game::LevelLook::Install(app); };
        attempt = std::make_unique<game::AttemptRunner>(options, level);
        if (!attempt->Begin()) {
            state.SkipWithError(attempt->Error().c_str());
            return false;
        }
        for (int i = 0; i < 30; ++i) attempt->StepFrame();  // past the start
        return true;
    }
};

/// A bare Box2D world with a copy of every fixture of `from`; the first dynamic body stays
/// dynamic (the one returned), every other body becomes static.
b2Body* CopyWorld(b2World& from, b2World& to) {
    b2Body* runner = nullptr;
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        if (!body->GetFixtureList()) continue;
        b2BodyDef def;
        const bool dynamic = !runner && body->GetType() == b2_dynamicBody;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.fixedRotation = body->IsFixedRotation();
        def.gravityScale = body->GetGravityScale();
        def.linearVelocity = body->GetLinearVelocity();
        b2Body* copy = to.CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            copy->CreateFixture(&fixtureDef);
        }
        if (dynamic) {
            b2MassData mass;
            body->GetMassData(&mass);
            copy->SetMassData(&mass);
            runner = copy;
        }
    }
    return runner;
}

// What the world holds that moves: non-static bodies (with or without fixtures) and contacts.
void CountMoving(benchmark::State& state, b2World& world, const std::string& side) {
    int nonStatic = 0, withoutFixtures = 0, touching = 0;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() != b2_staticBody) {
            ++nonStatic;
            withoutFixtures += body->GetFixtureList() == nullptr;
        }
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext())
        touching += contact->IsTouching();
    state.counters[side + "_moving_bodies"] = nonStatic;
    state.counters[side + "_moving_bodies_without_fixtures"] = withoutFixtures;
    state.counters[side + "_contacts"] = world.GetContactCount();
    state.counters[side + "_touching_contacts"] = touching;
}

// Time on this thread's clock, so that other processes on a shared machine do not count.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// One run reports both sides and their ratio: `kFrames` game frames of the long level (a new
// attempt, untimed, whenever one ends) and as many bare steps of the copied world.
void BM_LongLevel(benchmark::State& state) {
    constexpr int kFrames = 15000;
    const bool dressed = state.range(0) != 0;
    GameFrames frames{dressed, LongLevel(), TempDataFolder("long"), nullptr};
    double gameMicroseconds = 0, bareMicroseconds = 0;
    float reached = 0;
    for (auto _ : state) {
        if (!frames.Restart(state)) return;
        b2World bare(b2Vec2(0.0f, -9.81f));
        b2Body* runner = CopyWorld(platform::PhysicsWorld::Current()->Box2DWorld(), bare);
        const float speed = runner->GetLinearVelocity().x;  // the runner's, after the start
        state.counters["runner_speed"] = speed;
        state.counters["ground_fixtures"] = CountFixtures(bare, false);
        state.counters["sensor_fixtures"] = CountFixtures(bare, true);

        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kFrames / 2)
                CountMoving(state, platform::PhysicsWorld::Current()->Box2DWorld(), "game");
            const double start = ThreadMicroseconds();
            const bool running = frames.attempt->StepFrame();
            gameMicroseconds += ThreadMicroseconds() - start;
            reached = std::max(reached, game::MainGameParts::Instance()->PlayerRigidbody2D()->Position().x);
            if (!running && !frames.Restart(state)) return;
        }
        frames.attempt.reset();

        const b2Vec2 begin = runner->GetPosition();
        const double start = ThreadMicroseconds();
        for (int step = 0; step < kFrames; ++step) {
            runner->SetLinearVelocity({speed, runner->GetLinearVelocity().y});
            bare.Step(kFrameSeconds, platform::PhysicsWorld::kVelocityIterations,
                      platform::PhysicsWorld::kPositionIterations);
            if (step == kFrames / 2) CountMoving(state, bare, "bare");
            if (runner->GetPosition().x > kLevelLength - 10.0f) runner->SetTransform(begin, 0.0f);
        }
        bareMicroseconds += ThreadMicroseconds() - start;
    }
    const double iterations = static_cast<double>(state.iterations()) * kFrames;
    state.counters["game_us"] = gameMicroseconds / iterations;
    state.counters["bare_box2d_us"] = bareMicroseconds / iterations;
    state.counters["ratio"] = gameMicroseconds / bareMicroseconds;
    state.counters["runner_reached_x"] = reached;
    std::filesystem::remove_all(frames.folder);
}
BENCHMARK(BM_LongLevel)->ArgName("dressed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first world's levels, each played by its replay from start to finish, per frame.
void BM_FirstWorldLevelFrame(benchmark::State& state) {
    const std::string name = "W0L0" + std::to_string(state.range(0));
    const auto levelPath = platform::Resources::ResolvePath("levels/" + name);
    const auto replayPath = platform::Resources::ResolvePath("replays/" + name + ".replay");
    if (!levelPath || !replayPath) {
        state.SkipWithError("level or replay missing");
        return;
    }
    auto level = game::LevelFileReader::ReadFile(*levelPath);
    auto replay = game::Replay::ReadFile(*replayPath);
    if (!level.level || !replay.replay) {
        state.SkipWithError("level or replay unreadable");
        return;
    }
    const std::string folder = TempDataFolder("w0");
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        game::AttemptRunner::Options options;
        options.dataDir = folder;
        game::AttemptRunner attempt(options, *level.level);
        attempt.Begin();
        attempt.Play(*replay.replay);
        const double start = ThreadMicroseconds();
        while (attempt.StepFrame()) ++frames;
        seconds += (ThreadMicroseconds() - start) * 1e-6;
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstWorldLevelFrame)->DenseRange(1, 8)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
