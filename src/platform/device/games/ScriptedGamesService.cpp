/*
 * Queues each request with a countdown of deliveries and runs its job only when the countdown
 * ends, on the thread that delivers. Submit fixes the delay and the failure flag from the test's
 * settings at that moment, so later changes do not touch requests already queued. The saved-game
 * client flag, by contrast, is read at delivery.
 */
#include "platform/device/games/ScriptedGamesService.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

ScriptedGamesService::ScriptedGamesService(const std::string& databasePath) {
    GamesStore::OpenResult opened = GamesStore::Open(databasePath);
    if (!opened.store) Log::Error("[GamesService] scripted store: " + opened.error);
    _store = std::move(opened.store);
}

void ScriptedGamesService::SetFailing(const std::string& operation, bool failing) {
    if (failing)
        _failing.insert(operation);
    else
        _failing.erase(operation);
}

void ScriptedGamesService::SetUnanswered(const std::string& operation, bool unanswered) {
    if (unanswered)
        _unanswered.insert(operation);
    else
        _unanswered.erase(operation);
}

void ScriptedGamesService::SignOutExternally() {
    // Signing in again is the only way back, as on a device.
    SignOut();
}

void ScriptedGamesService::Submit(const char* operation, Job job, Answer failure) {
    _requests.emplace_back(operation);
    const auto delay = _delays.find(operation);
    const bool never = _unanswered.count(operation) != 0;
    // An unanswered operation ignores its chosen delay, and a delay of 0 or less becomes 1.
    const int frames = never ? kTimeoutFrames : delay == _delays.end() ? 1 : std::max(1, delay->second);
    _pending.push_back(
        {operation, std::move(job), std::move(failure), frames, never || _failing.count(operation) != 0});
}

void ScriptedGamesService::DeliverAnswers() {
    // Due requests leave the queue before the first one runs, because an answer may submit again
    // and change `_pending`.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : due) {
        if (pending.fails) {
            if (pending.failure) pending.failure();
            continue;
        }
        // Without a client, operations with "Slot" in their name get a null store: "OpenSlot"
        // does, "LoadScores" keeps the real one.
        GamesStore* store =
            _hasClient || pending.operation.find("Slot") == std::string::npos ? _store.get() : nullptr;
        if (Answer answer = pending.job(store)) answer();
    }
}

void ScriptedGamesService::Shutdown() {
    // Work in flight finishes at quit, as the local service's does.
    for (int round = 0; round < 10 && !_pending.empty(); ++round) {
        // Shortens long waits to one delivery; answers may submit more, so ten rounds bound the
        // chain.
        for (Pending& pending : _pending) pending.framesLeft = std::min(pending.framesLeft, 1);
        DeliverAnswers();
    }
}

std::size_t ScriptedGamesService::RequestCount(const std::string& operation) const {
    return static_cast<std::size_t>(std::count(_requests.begin(), _requests.end(), operation));
}

void ScriptedGamesService::AdjustScores(GamesScoresResult& result) {
    if (_scoresAnswer) result = *_scoresAnswer;
}

}  // namespace platform
