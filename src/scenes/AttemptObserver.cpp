/*
 * Turns the events and managers of a running level into one result record. Subscriptions count
 * deaths and respawns as they happen, while pickups, colour switch and progress are read from the
 * managers when a result is wanted. The attempt ends once, through a finish or death event or
 * through the time check after a frame, and the result is frozen from then on. Each frame must be
 * announced before it is stepped, because a death is recorded at the position noted then.
 */
#include "scenes/AttemptObserver.h"

#include <algorithm>
#include <cstdio>

#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/PlayerController.h"
#include "platform/core/GameObject.h"

namespace game {

const char* AttemptResult::OutcomeName(OutcomeEnum outcome) {
    switch (outcome) {
        case OutcomeEnum::Finished:
            return "finished";
        case OutcomeEnum::Dead:
            return "dead";
        case OutcomeEnum::Timeout:
            return "timeout";
    }
    // Reached only by a value outside the enumerators; without it the function could end without
    // returning anything.
    return "timeout";
}

std::string AttemptResult::ToJson() const {
    std::string places;
    // Deaths beyond the kept places still raise the count, so 10 deaths list only 8 places.
    for (int i = 0; i < std::min(deaths, kDeathPlacesKept); ++i) {
        char place[32];
        std::snprintf(place, sizeof place, "%s%.2f", i ? ", " : "", static_cast<double>(deathsAt[i]));
        places += place;
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "{ \"result\": \"%s\", \"time\": %.9g, \"score\": %lld, \"frames\": %d, \"deaths\": %d, "
                  "\"respawns\": %d, \"deathsAt\": [%s], \"coins\": [%d, %d], \"crystals\": [%d, %d], "
                  "\"colorSwitchUsed\": %s, \"progress\": %.9g, \"saved\": %s }",
                  OutcomeName(outcome), static_cast<double>(time), static_cast<long long>(score), frames,
                  deaths, respawns, places.c_str(), pickedCoins, totalCoins, pickedCrystals, totalCrystals,
                  colorSwitchUsed ? "true" : "false", static_cast<double>(progress),
                  saved ? "true" : "false");
    return buffer;
}

void AttemptObserver::Watch() {
    // Subscriptions go first, and also when no player or manager is found below, so events of the
    // earlier scene cannot reach the new result.
    Stop();
    _result = AttemptResult{};
    _frame = 0;
    _ended = false;
    MainGameParts* parts = MainGameParts::Instance();
    if (PlayerController* player = parts ? parts->GetPlayerController() : nullptr) {
        _deathSubscription = player->PlayerDidHitDeadlyElementEvent.Subscribe([this](PlayerController&) {
            // The manager may have moved the runner back to a checkpoint already: the place
            // is where the runner was as the frame began.
            if (_result.deaths < AttemptResult::kDeathPlacesKept)
                _result.deathsAt[_result.deaths] = _frameStartX;
            ++_result.deaths;
        });
        _teleportSubscription = player->PlayerDidTeleportEvent.Subscribe([this] { ++_result.respawns; });
    }
    if (GameplayManager* gameplay = GameplayManager::Instance())
        _stateSubscription =
            gameplay->GameStateDidChangeEvent.Subscribe([this](GameplayManager::GameStateEnum state) {
                if (state == GameplayManager::GameStateEnum::Finished)
                    Capture(AttemptResult::OutcomeEnum::Finished);
                if (state == GameplayManager::GameStateEnum::Dead) Capture(AttemptResult::OutcomeEnum::Dead);
            });
}

void AttemptObserver::BeginFrame(int frame) {
    _frame = frame;
    if (MainGameParts* parts = MainGameParts::Instance())
        if (platform::GameObject* player = parts->PlayerObject())
            _frameStartX = player->GetTransform().Position().x;
}

bool AttemptObserver::CheckTimeout(float maxSeconds) {
    // An attempt that finished or died during the frame keeps that outcome, even if the clock has
    // passed the limit as well.
    if (_ended) return true;
    TimeManager* time = TimeManager::Instance();
    if (time && time->LevelElapsedTime() >= maxSeconds) Capture(AttemptResult::OutcomeEnum::Timeout);
    return _ended;
}

AttemptResult AttemptObserver::Result() const {
    AttemptResult result = _result;
    // While the attempt runs, a copy gets the live pickups and progress; its outcome, time, score
    // and frames are still the defaults. Once it has ended the captured values stand, whatever the
    // managers say later.
    if (!_ended) Refresh(result);
    return result;
}

void AttemptObserver::Stop() {
    _deathSubscription.Reset();
    _teleportSubscription.Reset();
    _stateSubscription.Reset();
}

void AttemptObserver::Capture(AttemptResult::OutcomeEnum outcome) {
    // The first outcome wins: a later state change, such as a death after the finish, alters
    // nothing.
    if (_ended) return;
    _ended = true;
    _result.outcome = outcome;
    _result.frames = _frame;
    if (TimeManager* time = TimeManager::Instance()) _result.time = time->LevelElapsedTime();
    // Must come before the finish case, since it writes the manager's progress and would replace
    // the full 1.0 set there.
    Refresh(_result);
    if (outcome == AttemptResult::OutcomeEnum::Finished) {
        // The score the game reports for this finish: none for a tutorial level.
        GameplayManager* gameplay = GameplayManager::Instance();
        // The condition groups as (manager present and tutorial), so without a manager the score
        // is still worked out from the time.
        _result.score = gameplay && gameplay->IsTutorial() ? 0 : GameplayManager::ScoreForTime(_result.time);
        _result.progress = 1.0f;
    }
}

// A manager that does not exist leaves its fields untouched, so they keep their defaults or the
// values already in the result.
void AttemptObserver::Refresh(AttemptResult& result) const {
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

}  // namespace game
