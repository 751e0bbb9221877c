#include "scenes/AttemptRunner.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/DataPaths.h"
#include "scenes/GameScenes.h"

namespace game {

namespace {
constexpr int kJumpFinger = 0;
constexpr int kSwitchFinger = 1;
constexpr double kFrameTime = 0.02;
}  // namespace

const char* AttemptResult::OutcomeName(OutcomeEnum outcome) {
    switch (outcome) {
        case OutcomeEnum::Finished:
            return "finished";
        case OutcomeEnum::Dead:
            return "dead";
        case OutcomeEnum::Timeout:
            return "timeout";
    }
    return "timeout";
}

std::string AttemptResult::ToJson() const {
    std::string places;
    for (int i = 0; i < std::min(deaths, kDeathPlacesKept); ++i) {
        char place[32];
        std::snprintf(place, sizeof place, "%s%.2f", i ? ", " : "", static_cast<double>(deathsAt[i]));
        places += place;
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "{ \"result\": \"%s\", \"time\": %.9g, \"score\": %lld, \"frames\": %d, \"deaths\": %d, "
                  "\"respawns\": %d, \"deathsAt\": [%s], \"coins\": [%d, %d], \"crystals\": [%d, %d], "
                  "\"colorSwitchUsed\": %s, \"progress\": %.9g }",
                  OutcomeName(outcome), static_cast<double>(time), static_cast<long long>(score), frames,
                  deaths, respawns, places.c_str(), pickedCoins, totalCoins, pickedCrystals, totalCrystals,
                  colorSwitchUsed ? "true" : "false", static_cast<double>(progress));
    return buffer;
}

struct AttemptRunner::State {
    Options options;
    int worldNum = 0, levelNum = 0;
    std::optional<LevelDescription> level;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::HeadlessRunner> runner;
    AttemptResult result;
    float frameStartX = 0.0f;  // the runner's x as the current frame began
    bool ended = false;
    platform::EventSubscription deathSubscription, teleportSubscription, stateSubscription;

    platform::ScriptedInput& Fingers() { return platform::InputModule::Current()->Scripted(); }

    platform::Vector2 FingerPosition(bool jump) const {
        float width = static_cast<float>(platform::Screen::Width());
        float height = static_cast<float>(platform::Screen::Height());
        bool flip = LocalSettings::FlipControls();
        platform::Vector2 quarter{width * 0.25f, height * 0.5f}, threeQuarters{width * 0.75f, height * 0.5f};
        bool quarterIsJump = GameControlsManager::IsInJumpZone(quarter, width, flip);
        return (quarterIsJump == jump) ? quarter : threeQuarters;
    }

    void Capture(AttemptResult::OutcomeEnum outcome) {
        if (ended) return;
        ended = true;
        result.outcome = outcome;
        // Inside a frame the runner has not counted it yet; after one (a time-out) it has.
        result.frames =
            runner ? (outcome == AttemptResult::OutcomeEnum::Timeout ? runner->Frame() - 1 : runner->Frame())
                   : 0;
        if (TimeManager* time = TimeManager::Instance()) result.time = time->LevelElapsedTime();
        Refresh();
        if (outcome == AttemptResult::OutcomeEnum::Finished) {
            // The score the game reports for this finish: none for a tutorial level.
            GameplayManager* gameplay = GameplayManager::Instance();
            result.score =
                gameplay && gameplay->IsTutorial() ? 0 : GameplayManager::ScoreForTime(result.time);
            result.progress = 1.0f;
        }
    }

    void Refresh() {
        if (CoinManager* coins = CoinManager::Instance()) {
            result.pickedCoins = coins->NumberOfPickedCoins();
            result.totalCoins = coins->NumberOfCoins();
        }
        if (CrystalManager* crystals = CrystalManager::Instance()) {
            result.pickedCrystals = crystals->NumberOfPickedCrystals();
            result.totalCrystals = crystals->NumberOfCrystals();
        }
        MainGameParts* parts = MainGameParts::Instance();
        if (PlayerController* player = parts ? parts->GetPlayerController() : nullptr)
            result.colorSwitchUsed = player->ColorSwitchWasUsed();
        if (GameplayManager* gameplay = GameplayManager::Instance())
            result.progress = gameplay->ReachedProgress();
    }
};

AttemptRunner::AttemptRunner(const Options& options, int worldNum, int levelNum)
    : _state(std::make_unique<State>()) {
    _state->options = options;
    _state->worldNum = worldNum;
    _state->levelNum = levelNum;
}

AttemptRunner::AttemptRunner(const Options& options, LevelDescription level)
    : _state(std::make_unique<State>()) {
    _state->options = options;
    _state->level = std::move(level);
}

AttemptRunner::~AttemptRunner() {
    // Unsubscribe before the application destroys the objects the subscriptions point into.
    _state->deathSubscription.Reset();
    _state->teleportSubscription.Reset();
    _state->stateSubscription.Reset();
    _state->runner.reset();
    _state->app.reset();
}

bool AttemptRunner::Begin() {
    State& s = *_state;
    s.app = std::make_unique<platform::Application>(
        platform::ApplicationConfig{.seed = s.options.seed,
                                    .screenWidth = s.options.screenWidth,
                                    .screenHeight = s.options.screenHeight,
                                    .echoLog = s.options.echoLog});
    platform::DataPaths::SetPersistentDataPath(s.options.dataDir);
    platform::DataPaths::SetSettingsPath(s.options.dataDir);
    InstallGameModules(*s.app);
    if (s.options.beforeScenes) s.options.beforeScenes(*s.app);
    RegisterGameScenes(*s.app);

    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        _error = "the game data manager could not start";
        return false;
    }
    if (s.level) {
        LevelStaticData::Definition definition;
        definition.name = s.level->scene;
        definition.sceneName = s.level->scene;
        definition.levelID = "1";
        definition.timeForGoldMedal = 0.0f;
        definition.timeForSilverMedal = 0.0f;
        definition.leaderboardID = s.level->scene;
        data->ReplaceGameStaticData(GameStaticData(
            GameStaticData::kDefaultVersion, {WorldStaticData("World", {LevelStaticData(definition)})}));
        RegisterLevelScene(*s.app, *s.level);
        s.worldNum = 0;
        s.levelNum = 0;
    }
    if (s.worldNum < 0 || s.worldNum >= data->NumberOfWorlds() || s.levelNum < 0 ||
        s.levelNum >= data->WorldStaticData(s.worldNum).NumberOfLevels()) {
        _error = "no level " + std::to_string(s.levelNum) + " in world " + std::to_string(s.worldNum);
        return false;
    }
    const std::string sceneName = data->LevelStaticData(s.worldNum, s.levelNum).SceneName();
    if (!s.app->HasScene(sceneName)) {
        _error = "no level file for scene " + sceneName;
        return false;
    }
    MainGameSetup::Setup(s.worldNum, s.levelNum);
    if (s.options.beforeLoad) s.options.beforeLoad(*s.app);
    GameScenesManager::LoadScene(sceneName);
    if (!GameplayManager::Instance()) {
        _error = "level " + sceneName + " could not be built";
        return false;
    }

    s.runner = std::make_unique<platform::HeadlessRunner>(*s.app, kFrameTime);
    MainGameParts* parts = MainGameParts::Instance();
    if (PlayerController* player = parts ? parts->GetPlayerController() : nullptr) {
        s.deathSubscription = player->PlayerDidHitDeadlyElementEvent.Subscribe([&s](PlayerController&) {
            // The manager may have moved the runner back to a checkpoint already: the place
            // is where the runner was as the frame began.
            if (s.result.deaths < AttemptResult::kDeathPlacesKept)
                s.result.deathsAt[s.result.deaths] = s.frameStartX;
            ++s.result.deaths;
        });
        s.teleportSubscription = player->PlayerDidTeleportEvent.Subscribe([&s] { ++s.result.respawns; });
    }
    s.stateSubscription = GameplayManager::Instance()->GameStateDidChangeEvent.Subscribe(
        [&s](GameplayManager::GameStateEnum state) {
            if (state == GameplayManager::GameStateEnum::Finished)
                s.Capture(AttemptResult::OutcomeEnum::Finished);
            if (state == GameplayManager::GameStateEnum::Dead) s.Capture(AttemptResult::OutcomeEnum::Dead);
        });
    return true;
}

void AttemptRunner::Play(const Replay& replay) {
    State& s = *_state;
    for (const Replay::Entry& entry : replay.entries) {
        switch (entry.action) {
            case Replay::ActionEnum::JumpDown:
                s.runner->At(entry.frame,
                             [&s] { s.Fingers().TouchDown(kJumpFinger, s.FingerPosition(true)); });
                break;
            case Replay::ActionEnum::JumpUp:
                s.runner->At(entry.frame, [&s] { s.Fingers().TouchUp(kJumpFinger); });
                break;
            case Replay::ActionEnum::Switch:
                s.runner->At(entry.frame,
                             [&s] { s.Fingers().TouchDown(kSwitchFinger, s.FingerPosition(false)); });
                s.runner->At(entry.frame + 1, [&s] { s.Fingers().TouchUp(kSwitchFinger); });
                break;
        }
    }
}

void AttemptRunner::PressJump() { _state->Fingers().TouchDown(kJumpFinger, _state->FingerPosition(true)); }
void AttemptRunner::ReleaseJump() { _state->Fingers().TouchUp(kJumpFinger); }
void AttemptRunner::TapSwitch() {
    State& s = *_state;
    s.Fingers().TouchDown(kSwitchFinger, s.FingerPosition(false));
    s.runner->At(s.runner->Frame() + 1, [&s] { s.Fingers().TouchUp(kSwitchFinger); });
}

bool AttemptRunner::StepFrame() {
    State& s = *_state;
    if (s.ended || !s.runner) return false;
    if (MainGameParts* parts = MainGameParts::Instance())
        if (platform::GameObject* player = parts->PlayerObject())
            s.frameStartX = player->GetTransform().Position().x;
    s.runner->Step();
    if (s.ended) return false;
    TimeManager* time = TimeManager::Instance();
    if (time && time->LevelElapsedTime() >= s.options.maxSeconds) {
        s.Capture(AttemptResult::OutcomeEnum::Timeout);
        return false;
    }
    return true;
}

AttemptResult AttemptRunner::Run() {
    while (StepFrame()) {
    }
    return Result();
}

AttemptResult AttemptRunner::Result() const {
    if (!_state->ended) _state->Refresh();
    return _state->result;
}

int AttemptRunner::Frame() const { return _state->runner ? _state->runner->Frame() : 0; }

platform::Application& AttemptRunner::App() { return *_state->app; }

}  // namespace game
