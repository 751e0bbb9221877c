/*
 * Assembles the scene in which a level is played. The level's start, runner values and environment
 * type come from the EnvironmentManager if there is one, and defaults serve otherwise. The order
 * follows what each step needs: the runner comes before the HUD and the camera, which take its
 * boost and its body, and the camera and effects come before MainGameParts, which gathers them.
 * GameplayManager and LevelLoader are added after these.
 */
#include "game/audio/GameSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicStarter.h"
#include "game/audio/MusicTracks.h"
#include "game/audio/PlayerSounds.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/GlobalEffects.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/PauseKeys.h"
#include "game/flow/PauseManager.h"
#include "game/flow/SceneLoaders.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/PickupBurst.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RunnerSetup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/input/GameControlsManager.h"
#include "game/util/TweenPosition.h"
#include "game/visuals/DeathEffect.h"
#include "game/visuals/FinishEffect.h"
#include "game/visuals/GameCameraFollow.h"
#include "game/visuals/GameCameraRig.h"
#include "game/visuals/Screenshake.h"
#include "game/visuals/StartEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/BestRunParts.h"
#include "scenes/GameScenes.h"
#include "scenes/MainSceneHUD.h"

namespace game {

void BuildMainScene(platform::Scene& scene) {
    // Without its menu a pause could never end: refuse to build the level instead.
    if (!platform::Templates::Current().Has(PauseManager::kPauseMenuTemplateName)) {
        // The check stands before the first object is created, so a refusal leaves nothing half
        // built, and the log names the template that is absent.
        platform::Log::Error(std::string("[MainScene] no template \"") +
                             PauseManager::kPauseMenuTemplateName +
                             "\" for the pause menu: the main game scene is not built");
        return;
    }
    scene.CreateObject("MainGameSetup").AddComponent<MainGameSetup>();
    // The time, input and pickup managers share one object and exist before the runner and the HUD
    // are built.
    platform::GameObject& managers = scene.CreateObject("GameplayManagers");
    managers.AddComponent<TimeManager>();
    managers.AddComponent<GameControlsManager>();
    managers.AddComponent<CheckpointManager>();
    managers.AddComponent<CoinManager>();
    managers.AddComponent<CrystalManager>();
    managers.AddComponent<SpeedUpPickupManager>();
    managers.AddComponent<PlatformLockManager>();

    platform::GameObject& effects = scene.CreateObject("GlobalEffects");
    auto& burst = effects.AddComponent<platform::ParticleSystem>();
    // The shared burst only emits what the pickups ask for.
    platform::ParticleSystem::MainSettings burstSettings = burst.Main();
    // `burstSettings` is a copy of the system's settings, so the change takes effect only when
    // SetMain hands it back.
    burstSettings.playOnAwake = false;
    burst.SetMain(burstSettings);
    burst.SetEmissionEnabled(false);
    effects.AddComponent<PickupBurst>().SetSystem(&burst);
    effects.AddComponent<GlobalEffects>();

    platform::GameObject& core = scene.CreateObject("CoreManagers");
    auto& pause = core.AddComponent<PauseManager>();
    // The name is the one tested at the top of this function, so the two have to stay the same.
    pause.SetPauseMenuTemplate(PauseManager::kPauseMenuTemplateName);
    auto& hud = core.AddComponent<HUDManager>();
    // CoreManagers takes pointers to both, so the pause and HUD managers are added first. The HUD
    // manager gets its widgets later, in BuildHUD.
    core.AddComponent<CoreManagers>().Set(&pause, &hud);
    core.AddComponent<PauseKeys>();

    // The level's runner values, kept with the level scene, apply before the runner starts. Its
    // colour stays the default: the level start sets the level's colour once everything listens.
    RunnerConfig config;
    // Each value is taken over only if the level sets it: without an environment, or with an
    // override unset, the RunnerConfig default stands.
    if (EnvironmentManager* environment = EnvironmentManager::Instance()) {
        const auto& runner = environment->GetRunnerOverrides();
        if (runner.force) config.force = *runner.force;
        if (runner.startVelocity) config.startVelocity = *runner.startVelocity;
        // Just x and y of the start are used, so its depth in the level has no effect on the
        // runner.
        if (platform::GameObject* start = environment->PlayerStart())
            config.position = start->GetTransform().Position().XY();
    }
    // Build reads the finished config, so changes to it after this line would not reach the
    // runner. The returned parts feed the HUD, the camera, MainGameParts and the best run below.
    RunnerParts runner = RunnerSetup::Build(config);
    runner.object->AddComponent<PlayerSounds>();
    BuildHUD(scene, hud, runner.speedUpPickupPlayerBoost);

    platform::GameObject& sounds = scene.CreateObject("GameSounds");
    sounds.AddComponent<GameSoundManager>();
    sounds.AddComponent<GameSoundController>();
    // The level's music follows its environment and keeps playing through deaths and restarts.
    const auto environmentType = EnvironmentManager::Instance()
                                     ? EnvironmentManager::Instance()->EnvironmentType()
                                     : EnvironmentManager::EnvironmentTypeEnum::Ocean;
    // With no EnvironmentManager the type falls back to Ocean, so the starter still receives
    // settings.
    sounds.AddComponent<MusicStarter>().SetSettings(MusicTracks::ForEnvironment(environmentType));

    platform::GameObject& rigRoot = scene.CreateObject("GameCamera");
    // The rig is built around the runner's body, which is why it cannot come before
    // RunnerSetup::Build.
    GameCameraRigParts rig = BuildGameCameraRig(rigRoot, runner.body);
    platform::GameObject& effectObjects = scene.CreateObject("Effects");
    auto& death = effectObjects.AddComponent<DeathEffect>();
    auto& finish = effectObjects.AddComponent<FinishEffect>();
    // The rig's offset z is the camera's whole distance from the level: the finish closes in to
    // six units, a little behind and above the runner.
    finish.SetFinishCameraOffset({-0.3f, 0.5f, -6.0f});
    auto& start = scene.CreateObject("StartEffect").AddComponent<StartEffect>();

    // This component collects the player, the camera rig and the effects in one place. It is
    // filled before GameplayManager is added, so the set is complete by the time that component
    // exists.
    auto& parts = scene.CreateObject("MainGameParts").AddComponent<MainGameParts>();
    parts.SetPlayer(*runner.object, runner.controller, runner.body);
    parts.SetMainCamera(rig.camera);
    parts.SetCameraRig(rig.follow, rig.tween, rig.screenshake);
    parts.SetEffects(&death, &finish, &start);

    scene.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    scene.CreateObject("LevelLoader").AddComponent<LevelLoader>();
    // The best run's parts are built from the same runner parts, after everything else is in
    // place.
    BuildBestRunParts(runner);
}

}  // namespace game
