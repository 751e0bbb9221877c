#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/RunnerSetup.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/DataPaths.h"
#include "support/TempFolder.h"

namespace runnertest {

/// Records what the death effect is asked to show.
class DeathProbe : public platform::Component, public game::GroundDeathPresenter {
public:
    void Present(game::QuillibarColor, platform::Vector3 pos, platform::Vector3 normal,
                 platform::Vector2) override {
        positions.push_back(pos);
        normals.push_back(normal);
    }
    std::vector<platform::Vector3> positions;
    std::vector<platform::Vector3> normals;
};

/// Counts physics steps. Created before the runner, so every event of a step (fixed steps and
/// the reports after the Box2D step) sees that step's number.
class StepClock : public platform::Component {
public:
    void FixedUpdate() override { ++steps; }
    int64_t steps = 0;
};

/// A settings folder of the test's own, removed after the application is gone (it writes the
/// stored settings when it quits).
struct ScopedSettingsFolder {
    std::filesystem::path path = testsupport::MakeTempFolder("quillibar-runner");
    ~ScopedSettingsFolder() { std::filesystem::remove_all(path); }
};

/// A headless game with a real Box2D world, the controls and the runner, driven frame by frame
/// (0.02 s, one physics step each) through scripted fingers on the screen's zones. Ground pieces
/// are static boxes on the Ground layer, placed by the test.
class RunnerWorld {
public:
    /// Mid-height at three quarters and a quarter of the 1920-pixel screen: the jump and switch
    /// halves with the controls not flipped.
    static constexpr platform::Vector2 kJumpPixels{1440.0f, 540.0f};
    static constexpr platform::Vector2 kSwitchPixels{480.0f, 540.0f};
    static constexpr int kJumpFinger = 1;
    static constexpr int kSwitchFinger = 2;

    explicit RunnerWorld(game::RunnerConfig config = {}) {
        platform::DataPaths::SetSettingsPath(_folder.path.string());
        platform::DataPaths::SetPersistentDataPath(_folder.path.string());
        physics = &platform::PhysicsWorld::Install(app);
        game::GameLayers::ApplyCollisionMatrix(*physics);
        input = &platform::InputModule::Install(app);
        clock = &platform::GameObject::Create("Clock").AddComponent<StepClock>();
        controls = &platform::GameObject::Create("Controls").AddComponent<game::GameControlsManager>();
        runner = game::RunnerSetup::Build(config);
        probe = &platform::GameObject::Create("DeathEffect").AddComponent<DeathProbe>();
        runner.controller->SetGroundDeathEffect(probe);

        _subs.push_back(runner.controller->PlayerDidHitDeadlyElementEvent.Subscribe(
            [this](game::PlayerController&) { deathSteps.push_back(clock->steps); }));
        _subs.push_back(runner.groundedCheck->GroundCollisionEnterEvent.Subscribe(
            [this](const game::CastHitInfo2D& hit, platform::Vector2 velocity, int count) {
                enters.push_back({hit.colliderTag, velocity, count, clock->steps});
            }));
        _subs.push_back(runner.jump->PlayerDidJumpEvent.Subscribe([this](int jumpsBefore) {
            jumps.push_back({jumpsBefore, clock->steps});
        }));
        _subs.push_back(runner.jump->PlayerDidFinishJumpEvent.Subscribe(
            [this] { jumpFinishSteps.push_back(clock->steps); }));
    }

    /// A static box on the Ground layer, `center` and full `size` in world units.
    platform::GameObject& AddGround(const std::string& tag, platform::Vector2 center, platform::Vector2 size,
                                    const std::string& name = "Ground") {
        platform::GameObject& object = platform::GameObject::Create(name);
        object.SetTag(tag);
        object.SetLayer(game::GameLayers::kGround);
        object.GetTransform().SetPosition({center.x, center.y, 0.0f});
        object.AddComponent<platform::BoxCollider2D>().SetSize(size);
        return object;
    }
    /// A floor whose top is at height `top`, from x0 to x1.
    platform::GameObject& AddFloor(const std::string& tag, float x0, float x1, float top = 0.5f) {
        return AddGround(tag, {(x0 + x1) * 0.5f, top - 0.5f}, {x1 - x0, 1.0f}, tag + " floor");
    }

    void Play() { runner.controller->SetPlayerState(game::PlayerController::PlayerStateEnum::Playing); }
    void Step(int frames = 1) { this->frames.Step(frames); }
    /// Steps until `done` holds (checked after each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 500) {
        return frames.RunUntil(done, maxFrames);
    }

    // Fingers, queued for the next frame's input step.
    void PressJump() { input->Scripted().TouchDown(kJumpFinger, kJumpPixels); }
    void ReleaseJump() { input->Scripted().TouchUp(kJumpFinger); }
    /// The finger comes down in the next frame (the switch is raised in that frame's step, after
    /// its physics step) and lifts in the one after.
    void TapSwitch() {
        input->Scripted().TouchDown(kSwitchFinger, kSwitchPixels);
        input->Scripted().TouchUp(kSwitchFinger);
    }

    int64_t StepCount() const { return clock->steps; }
    platform::Vector2 Position() const { return runner.body->Position(); }
    platform::Vector2 Velocity() const { return runner.body->Velocity(); }
    game::QuillibarColor Color() const { return runner.color->CurrentColor(); }
    int Deaths() const { return static_cast<int>(deathSteps.size()); }

    struct Enter {
        std::string tag;
        platform::Vector2 velocityBefore;
        int count;
        int64_t step;
    };
    struct Jump {
        int jumpsBefore;
        int64_t step;
    };

private:
    ScopedSettingsFolder _folder;

public:
    platform::Application app{{.echoLog = false}};
    platform::HeadlessRunner frames{app};
    platform::PhysicsWorld* physics = nullptr;
    platform::InputModule* input = nullptr;
    StepClock* clock = nullptr;
    game::GameControlsManager* controls = nullptr;
    game::RunnerParts runner;
    DeathProbe* probe = nullptr;

    std::vector<int64_t> deathSteps;
    std::vector<Enter> enters;
    std::vector<Jump> jumps;
    std::vector<int64_t> jumpFinishSteps;

private:
    std::vector<platform::EventSubscription> _subs;
};

/// The runner's resting height above a floor top (origin at its feet, a little above the
/// collider's lowest point); placing it a hair higher lets it settle without a bounce.
inline constexpr float kRestHeight = 0.08f;

}  // namespace runnertest
