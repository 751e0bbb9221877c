#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/device/games/StoreGamesService.h"

namespace platform {

/// The desktop's games service: a local player profile and its records in an SQLite database in
/// the persistent data folder. The database is opened, read and written on a worker thread of
/// its own; answers are handed to the main thread and delivered at the start of a frame. A
/// request that the worker has not answered after `Limits::requestSeconds` of real time is
/// answered with its failure value (logged), and the late answer is dropped.
///
/// Its screens (a leaderboard, the achievements, the sign-in question) are drawn over the game
/// by `ServiceScreens`.
///
/// A database file that is not readable is moved aside and a fresh one made (logged); one that
/// cannot be opened or created (a read-only folder) leaves the service without a store: sign-in
/// answers with an internal error and the game goes on with its local progress.
class LocalGamesService : public StoreGamesService {
public:
    /// The database's file name in the persistent data folder.
    static constexpr const char* kDatabaseFileName = "games-service.sqlite3";

    /// How long, in real time, the service waits for its worker: for one request's answer, and at
    /// quit for the work in flight (the work that work asks for in turn included). Only a stuck
    /// database takes that long.
    struct Limits {
        double requestSeconds = kRequestTimeoutSeconds;
        double quitSeconds = 2.0;
    };

    /// Opens (on the worker) the database at `databasePath`.
    explicit LocalGamesService(std::string databasePath);
    LocalGamesService(std::string databasePath, Limits limits);
    ~LocalGamesService() override;

    void DeliverAnswers() override;
    /// Waits up to `Limits::quitSeconds` for the work in flight, delivering its answers (and the
    /// work they ask for in turn), then stops the worker.
    void Shutdown() override;
    bool HasSavedGameClient() const override { return _storeState.load() != StoreStateEnum::Unusable; }

    /// Waits (up to `seconds` of real time) until every request made so far was answered by the
    /// worker, then delivers the answers. For tests and tools.
    void WaitForAnswers();

protected:
    void Submit(const char* operation, Job job, Answer failure) override;
    /// The service's own screens (drawn with the interface toolkit over the game).
    void PresentLeaderboard(const LeaderboardScreen& screen) override;
    void PresentAchievements(const AchievementsScreen& screen) override;
    void AskToSignIn(const std::string& name, std::function<void(bool accepted)> answer) override;

private:
    enum class StoreStateEnum { Opening, Open, Unusable };
    using Clock = std::chrono::steady_clock;
    struct Pending {
        uint64_t id;
        std::string operation;
        Answer failure;
        Clock::time_point deadline;
    };
    struct Work {
        uint64_t id;
        Job job;
    };

    void WorkerLoop(std::string databasePath);
    void Post(uint64_t id, Answer answer);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Work> _work;
    std::vector<std::pair<uint64_t, Answer>> _ready;
    bool _stopping = false;
    bool _working = false;
    std::atomic<StoreStateEnum> _storeState{StoreStateEnum::Opening};

    const Limits _limits;
    std::vector<Pending> _pending;  // main thread
    uint64_t _nextId = 1;
    std::thread _worker;
};

}  // namespace platform
