#include <benchmark/benchmark.h>

#include "game/gameplay/GameLayers.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RunnerSetup.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

// Cost of one frame (one physics step) of the runner running and tap-jumping along a level of
// N one-unit neutral ground pieces.
static void BM_RunnerStep(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    Application app({.echoLog = false});
    HeadlessRunner frames(app);
    game::GameLayers::ApplyCollisionMatrix(PhysicsWorld::Install(app));
    InputModule& input = InputModule::Install(app);
    GameObject::Create("Controls").AddComponent<game::GameControlsManager>();
    for (int i = 0; i < pieces; ++i) {
        GameObject& ground = GameObject::Create("Ground");
        ground.SetTag("NeutralGround");
        ground.SetLayer(game::GameLayers::kGround);
        ground.GetTransform().SetPosition({static_cast<float>(i) - 4.5f, 0.0f, 0.0f});
        ground.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
    }
    game::RunnerConfig config;
    config.position = {0.0f, 0.58f};
    game::RunnerParts runner = game::RunnerSetup::Build(config);
    runner.controller->SetPlayerState(game::PlayerController::PlayerStateEnum::Playing);
    frames.Step(10);

    int frame = 0;
    for (auto _ : state) {
        if (frame % 60 == 0) input.Scripted().TouchDown(1, {1440.0f, 540.0f});
        if (frame % 60 == 1) input.Scripted().TouchUp(1);
        frames.Step();
        // Back to the start before the level runs out, so every frame has ground under it.
        if (runner.body->Position().x > static_cast<float>(pieces) - 20.0f)
            runner.body->SetPosition({0.0f, 0.58f});
        ++frame;
    }
}
BENCHMARK(BM_RunnerStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
