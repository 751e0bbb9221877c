/*
 * Runs database work on one worker thread and hands the results back to the thread that asks for
 * them. Submit records a request with its deadline and queues its job; the worker runs the job
 * against the store and puts the returned answer in _ready; DeliverAnswers then calls it on the
 * caller's thread, or calls the request's failure once it is late or the service has stopped.
 * _mutex guards the queues and the flags shared with the worker, whereas _pending is used without
 * it, so Submit and DeliverAnswers belong on the same thread.
 */
#include "platform/device/games/LocalGamesService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/device/games/ServiceScreens.h"

namespace platform {

namespace {
// Request 0 carries the worker's own news (the database opened, was moved aside, is unusable).
constexpr uint64_t kNewsId = 0;
}  // namespace

LocalGamesService::LocalGamesService(std::string databasePath)
    : LocalGamesService(std::move(databasePath), Limits{}) {}

// The thread may start before the constructor body is reached, so the members WorkerLoop uses must
// be declared, and thus initialised, before _worker.
LocalGamesService::LocalGamesService(std::string databasePath, Limits limits)
    : _limits(limits), _worker([this, path = std::move(databasePath)] { WorkerLoop(path); }) {}

LocalGamesService::~LocalGamesService() { Shutdown(); }

// The store is opened, used and destroyed on this thread. If opening fails the loop still runs and
// jobs receive a null store, so each job has to cope with that.
void LocalGamesService::WorkerLoop(std::string databasePath) {
    GamesStore::OpenResult opened = GamesStore::Open(databasePath);
    std::unique_ptr<GamesStore> store = std::move(opened.store);
    _storeState = store ? StoreStateEnum::Open : StoreStateEnum::Unusable;
    // Queued instead of logged here, so the messages are written by the thread that calls
    // DeliverAnswers.
    Post(kNewsId,
         [path = databasePath, error = opened.error, movedTo = opened.movedAsideTo, ok = store != nullptr] {
             if (!movedTo.empty())
                 Log::Warning("[GamesService] the database " + path + " was damaged; kept as " + movedTo +
                              " and a fresh one made");
             if (!ok)
                 Log::Error("[GamesService] cannot open the database " + path + ": " + error +
                            " (playing without the games service)");
         });
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_work.empty(); });
        // Waking with no work can only mean _stopping is set. Queued work is taken first, so a
        // stop ends the loop once the queue is empty.
        if (_work.empty()) break;
        Work work = std::move(_work.front());
        _work.pop_front();
        // Marks the time when the queue may be empty although a job is still running; without it,
        // waiters would take the service for idle too early.
        _working = true;
        // The job runs unlocked, so Submit and DeliverAnswers aren't held up by a slow database.
        lock.unlock();
        Answer answer = work.job(store.get());
        lock.lock();
        // Stored under the same lock that clears _working, so a thread that sees the service idle
        // also finds the answer.
        _ready.emplace_back(work.id, std::move(answer));
        _working = false;
        _idle.notify_all();
    }
}

void LocalGamesService::Post(uint64_t id, Answer answer) {
    std::lock_guard lock(_mutex);
    _ready.emplace_back(id, std::move(answer));
}

// The deadline starts now and includes the time spent waiting behind other jobs. An id must never
// equal kNewsId, since DeliverAnswers would then call its answer without looking for the request.
void LocalGamesService::Submit(const char* operation, Job job, Answer failure) {
    const uint64_t id = _nextId++;
    _pending.push_back({id, operation, std::move(failure),
                        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(_limits.requestSeconds))});
    std::lock_guard lock(_mutex);
    if (_stopping) return;  // answered with its failure at the next delivery
    _work.push_back({id, std::move(job)});
    _wake.notify_one();
}

// Gives each request either its answer or its failure, not both. Answers already there are handled
// before the deadlines are looked at, so one that came late but before this call still counts. A
// time-out doesn't undo the job, which may still change the database.
void LocalGamesService::DeliverAnswers() {
    std::vector<std::pair<uint64_t, Answer>> ready;
    {
        std::lock_guard lock(_mutex);
        // Swapped out so that the callbacks run without the lock; an answer that calls Submit
        // would otherwise block on _mutex.
        ready.swap(_ready);
    }
    for (auto& [id, answer] : ready) {
        if (id == kNewsId) {
            answer();
            continue;
        }
        const auto it =
            std::find_if(_pending.begin(), _pending.end(), [id](const Pending& p) { return p.id == id; });
        if (it == _pending.end()) continue;  // answered by its time-out already
        // Erased before the call, because the answer may submit another request, and adding to
        // _pending can invalidate the iterator.
        _pending.erase(it);
        answer();
    }
    const Clock::time_point now = Clock::now();
    const bool stopped = [this] {
        std::lock_guard lock(_mutex);
        return _stopping;
    }();
    // Collected first and called afterwards for the same reason: a failure callback may add to
    // _pending while it is being walked.
    std::vector<Pending> late;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (stopped || it->deadline <= now) {
            late.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : late) {
        if (stopped)
            Log::Info("[GamesService] " + pending.operation + " not done: the service has stopped");
        else
            Log::Warning("[GamesService] " + pending.operation + " was not answered in time");
        if (pending.failure) pending.failure();
    }
}

// Waits for the queue to empty, at most requestSeconds, then delivers once. Requests made by those
// answers are left for a later delivery.
void LocalGamesService::WaitForAnswers() {
    {
        std::unique_lock lock(_mutex);
        _idle.wait_for(lock, std::chrono::duration<double>(_limits.requestSeconds),
                       [this] { return _work.empty() && !_working; });
    }
    DeliverAnswers();
}

void LocalGamesService::Shutdown() {
    // Makes a second call harmless, such as the destructor's after an explicit Shutdown.
    if (!_worker.joinable()) return;
    // Answers delivered here may ask for more (a slot opened at quit is then committed), so the
    // work is drained until none is left or the time is up.
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(_limits.quitSeconds));
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _idle.wait_until(lock, deadline, [this] { return _work.empty() && !_working; });
        }
        DeliverAnswers();
        // Looked at again after the delivery, since the answers may just have queued new jobs that
        // deserve another round.
        std::lock_guard lock(_mutex);
        if ((_work.empty() && !_working) || Clock::now() >= deadline) break;
    }
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Jobs not yet started are dropped once the time is up. One already running is finished,
        // because join waits for it.
        _work.clear();
        _wake.notify_all();
    }
    _worker.join();
    // Delivers what the last job left behind and, with _stopping now set, fails the requests still
    // pending whatever their deadline.
    DeliverAnswers();
}

// Without a signed-in player no row is marked and the name is empty. playerRow is added at the end
// without searching screen.rows, so it should be set only when the player isn't among them.
void LocalGamesService::PresentLeaderboard(const LeaderboardScreen& screen) {
    const std::optional<GamesPlayer> me = LocalUser();
    std::vector<ServiceScreens::LeaderboardRow> rows;
    for (const auto& [score, name] : screen.rows)
        rows.push_back({score.rank, name, score.value, me && me->id == score.userId});
    if (screen.playerRow && me)
        rows.push_back({screen.playerRow->rank, me->userName, screen.playerRow->value, true});
    ServiceScreens::ShowLeaderboard(screen.title, rows, me ? me->userName : std::string());
}

void LocalGamesService::PresentAchievements(const AchievementsScreen& screen) {
    std::vector<ServiceScreens::AchievementRow> rows;
    for (const auto& [title, percent] : screen.rows) rows.push_back({title, percent});
    const std::optional<GamesPlayer> me = LocalUser();
    ServiceScreens::ShowAchievements(rows, me ? me->userName : std::string());
}

void LocalGamesService::AskToSignIn(const std::string& name, std::function<void(bool accepted)> answer) {
    ServiceScreens::ShowSignIn(name, std::move(answer));
}

}  // namespace platform
