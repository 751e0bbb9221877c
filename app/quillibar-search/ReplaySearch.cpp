/*
 * Looks for a level-finishing replay by playing whole candidate runs and keeping the best one
 * found. `Run` scores a start plan, then loops: `Repairs` builds edited copies around the failing
 * frame, `EvaluateAll` plays them in forked workers, and `FurtherThan` picks the winner that
 * becomes the base of the next round. Once a plan is complete, `Polish` runs the same loop with
 * `Polishes` and `BetterFinish`. `_best` and `_bestOutcome` describe the same plan and must be
 * replaced together, since the outcome's failing frame decides where the next edits go.
 */
#include "ReplaySearch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "game/flow/MainGameParts.h"
#include "game/gameplay/PlayerController.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/AttemptRunner.h"

namespace search {

namespace {

/// A coin or crystal counts as passed once the runner is this far beyond its x, world units: the
/// runner's half width and the pickup's radius, with room to spare.
constexpr float kPickupPassMargin = 1.0f;
/// Height of the runner's middle above its feet, and how far ahead nearness to a pickup counts.
constexpr float kRunnerCentreHeight = 0.33f;
constexpr float kNearReach = 3.0f;
/// A try that gains less than this in x over `kStallFrames` frames is stuck against something.
constexpr float kStallDistance = 0.05f;
constexpr int kStallFrames = 50;
/// Running into a wall: the forward speed drops below this (units a second) once the run is
/// under way. Counted as a failure at once, so that the repair jumps before the wall instead of
/// climbing out of the corner afterwards, as no player would.
constexpr float kBlockedSpeed = 2.0f;
constexpr int kRunUnderWayFrames = 25;
/// Repair windows before the failing frame, frames; the next one is tried when a round helps not.
constexpr int kWindows[] = {50, 100, 175, 300};
// Hold lengths in frames for inserted and re-held jumps, closer together at the short end. Their
// number multiplies the tries: a window of 50 frames has 25 starts, so 175 inserted jumps, and as
// many again with the paired switch.
constexpr int kJumpHolds[] = {1, 3, 6, 10, 16, 25, 40};
// Inserted jumps start on every second frame only; the frames between are reached in a later
// round, when `Repairs` shifts an accepted jump by one.
constexpr int kJumpStartStep = 2;
/// Presses this far before the window still get moved and re-held.
constexpr int kEditReach = 40;
/// Frames after a new jump's release at which its paired switch comes.
constexpr int kSwitchAfterJump = 6;
/// Rounds of polishing at most; each round keeps the best single change.
constexpr int kMaxPolishRounds = 60;

// Writes the whole block or returns false. One `write` to a pipe may take fewer bytes than
// offered, so the loop goes on from where the last call stopped.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads exactly `size` bytes. It also returns false at the end of the stream, which is how the
// parent in `EvaluateAll` learns that a worker has closed its pipe.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = read(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Returns string literals, so the pointer stays valid for the whole program and the caller frees
// nothing.
const char* SearchOutcome::FailName(FailEnum fail) {
    switch (fail) {
        case FailEnum::None:
            return "none";
        case FailEnum::Death:
            return "death";
        case FailEnum::MissedPickup:
            return "missed pickup";
        case FailEnum::Stalled:
            return "stalled";
        case FailEnum::Kick:
            return "late-switch kick";
        case FailEnum::Timeout:
            return "timeout";
        case FailEnum::NoStart:
            return "level did not start";
    }
    return "none";
}

// The loop reads `_settings`, not the parameter, which has already been moved from.
ReplaySearch::ReplaySearch(Settings settings) : _settings(std::move(settings)) {
    for (const game::LevelObjectDescription& object : _settings.level.objects)
        if (object.type == "coin" || object.type == "crystal") _pickups.push_back(object.pos);
    // `Evaluate` walks the pickups with one index that only moves forward, and stops looking ahead
    // at the first one out of reach; both need this order.
    std::sort(_pickups.begin(), _pickups.end(),
              [](platform::Vector2 a, platform::Vector2 b) { return a.x < b.x; });
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ignored)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps two searches running at the same time out of each other's folders.
    _workFolder = (base / ("quillibar-search-" + std::to_string(getpid()))).string();
    // `EvaluateAll` sizes its pipe and child lists by this number, so it must not be negative.
    _settings.jobs = std::max(1, _settings.jobs);
}

// Plays one plan from the start and stops at the first thing that rules it out, so bad plans cost
// little time. It deletes and refills `dataDir`, so no two evaluations running at once may share a
// folder; the workers each get their own.
SearchOutcome ReplaySearch::Evaluate(const SearchPlan& plan, const std::string& dataDir) const {
    // Every try starts from empty progress: a finished try would otherwise hide the pickups of
    // the next one.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::create_directories(dataDir, ignored);
    if (!_settings.progressFolder.empty())
        std::filesystem::copy(_settings.progressFolder, dataDir, std::filesystem::copy_options::recursive,
                              ignored);

    SearchOutcome outcome;
    outcome.total = static_cast<int>(_pickups.size());
    // Nearest approach to each pickup, so that a try that misses one by less counts as closer.
    std::vector<float> nearest(_pickups.size(), 1e9f);
    game::AttemptRunner::Options options;
    options.dataDir = dataDir;
    options.seed = _settings.seed;
    options.maxSeconds = _settings.maxSeconds;
    game::AttemptRunner runner(options, _settings.level);
    if (!runner.Begin()) {
        outcome.fail = SearchOutcome::FailEnum::NoStart;
        return outcome;
    }
    game::MainGameParts* parts = game::MainGameParts::Instance();
    platform::Rigidbody2D* body = parts ? parts->PlayerRigidbody2D() : nullptr;
    game::PlayerController* player = parts ? parts->GetPlayerController() : nullptr;
    if (!body || !player) {
        outcome.fail = SearchOutcome::FailEnum::NoStart;
        return outcome;
    }
    // The handler writes into `outcome` by reference, so `outcome` has to be declared before the
    // subscription and outlive it.
    platform::EventSubscription kicks =
        player->PlayerDidPerformLateColorSwitchBoostEvent.Subscribe([&outcome] { ++outcome.kicks; });
    runner.Play(plan.ToReplay(_settings.seed));

    outcome.maxX = body->Position().x;
    int lastProgressFrame = 0;
    float lastProgressX = outcome.maxX;
    // Number of pickups already behind the runner, and so also the index of the next one in
    // `_pickups`.
    std::size_t passed = 0;
    // Ends the try with a reason. The frame given here becomes the right edge of the repair window
    // in `Repairs`.
    auto fail = [&](SearchOutcome::FailEnum why, int frame) {
        outcome.fail = why;
        outcome.frames = frame;
        return outcome;
    };
    // A checkpoint run dies once on purpose: one death is allowed, progress counts from the
    // respawn, and pickups are not asked for; nor are they on a run without the switch.
    const int allowedDeaths = _settings.checkpointRun ? 1 : 0;
    const bool pickupsAsked = !_settings.checkpointRun && !_settings.noSwitch;
    int respawns = 0, underWayFrom = 0;
    while (true) {
        const bool going = runner.StepFrame();
        const int frame = runner.Frame();
        const game::AttemptResult result = runner.Result();
        outcome.picked = result.pickedCoins + result.pickedCrystals;
        // `Complete` asks for `picked == total`, so where pickups are not asked for the total
        // simply follows the count.
        if (!pickupsAsked) outcome.total = outcome.picked;
        // Noted before the check for too many deaths, so that an allowed death is recorded too;
        // `Run` freezes the presses up to this frame.
        if (result.deaths > 0 && outcome.deathFrame < 0) outcome.deathFrame = frame;
        if (result.deaths > allowedDeaths) return fail(SearchOutcome::FailEnum::Death, frame);
        // After a respawn, progress is measured afresh. A runner that died at x 80 and came back
        // at x 50 would otherwise show no gain until it passed 80 again, and would be called
        // stalled after 50 frames. Moving `underWayFrom` also gives it time to pick up speed
        // before the blocked-speed check applies.
        if (result.respawns != respawns) {
            respawns = result.respawns;
            outcome.maxX = lastProgressX = body->Position().x;
            lastProgressFrame = frame;
            underWayFrom = frame;
        }
        if (_settings.plain && outcome.kicks > 0) return fail(SearchOutcome::FailEnum::Kick, frame);
        if (!going) {
            if (result.outcome == game::AttemptResult::OutcomeEnum::Finished) {
                outcome.finished = true;
                outcome.frames = result.frames;
                outcome.time = result.time;
                outcome.maxX = std::max(outcome.maxX, _settings.level.finishPos.x);
                // A pickup close to the finish may not be `kPickupPassMargin` behind the runner
                // yet, so the loop below has not missed it; the final count does.
                if (outcome.picked < outcome.total)
                    return fail(SearchOutcome::FailEnum::MissedPickup, result.frames);
                return outcome;
            }
            return fail(result.outcome == game::AttemptResult::OutcomeEnum::Dead
                            ? SearchOutcome::FailEnum::Death
                            : SearchOutcome::FailEnum::Timeout,
                        frame);
        }
        const float x = body->Position().x;
        outcome.maxX = std::max(outcome.maxX, x);
        // Checked from the 26th frame after the start or respawn, because a runner still speeding
        // up would look blocked.
        if (frame - underWayFrom > kRunUnderWayFrames && body->Velocity().x < kBlockedSpeed)
            return fail(SearchOutcome::FailEnum::Stalled, frame);
        const platform::Vector2 centre{x, body->Position().y + kRunnerCentreHeight};
        // Starts at the first pickup not yet passed and ends at the first one more than
        // `kNearReach` ahead, so only a few distances are worked out each frame.
        for (std::size_t i = passed; i < _pickups.size() && _pickups[i].x < x + kNearReach; ++i)
            nearest[i] = std::min(nearest[i], (centre - _pickups[i]).Magnitude());
        while (passed < _pickups.size() && _pickups[passed].x + kPickupPassMargin < x) ++passed;
        // Counts are compared, not single pickups: four passed with three taken means that one was
        // missed.
        if (pickupsAsked && outcome.picked < static_cast<int>(passed)) {
            // Which pickup was missed is not known here, so the largest of the nearest approaches
            // to the passed ones is used. Entries still at the starting value of 1e9 were never
            // measured and are left out.
            outcome.missDistance = 0.0f;
            for (std::size_t i = 0; i < passed; ++i)
                if (nearest[i] < 1e8f) outcome.missDistance = std::max(outcome.missDistance, nearest[i]);
            return fail(SearchOutcome::FailEnum::MissedPickup, frame);
        }
        // The mark moves only after a gain of more than `kStallDistance`, so slow gains add up
        // from the last mark instead of being judged frame by frame. Moving backwards is no
        // progress.
        if (x > lastProgressX + kStallDistance) {
            lastProgressX = x;
            lastProgressFrame = frame;
        } else if (frame - lastProgressFrame > kStallFrames) {
            return fail(SearchOutcome::FailEnum::Stalled, frame);
        }
    }
}

// Scores a batch of plans and returns the outcomes in the order of the plans. Worker `w` takes
// every `workers`-th plan starting from its own number: with 10 plans and 4 workers, worker 1
// plays plans 1, 5 and 9.
std::vector<SearchOutcome> ReplaySearch::EvaluateAll(const std::vector<SearchPlan>& plans) {
    std::vector<SearchOutcome> outcomes(plans.size());
    if (plans.empty()) return outcomes;
    // The whole batch is counted at once. The loops in `Run` and `Polish` look at the budget only
    // between rounds, so the last round may go past it.
    _evaluations += static_cast<int>(plans.size());
    const int workers = std::min<int>(_settings.jobs, static_cast<int>(plans.size()));
    std::vector<int> pipes(workers, -1);
    std::vector<pid_t> children(workers, -1);
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) continue;
        // Text still waiting in the stdio buffers would be copied into the child by `fork` and
        // could then be printed twice.
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const std::string dataDir = _workFolder + "/worker-" + std::to_string(w);
            for (std::size_t i = static_cast<std::size_t>(w); i < plans.size();
                 i += static_cast<std::size_t>(workers)) {
                SearchOutcome outcome = Evaluate(plans[i], dataDir);
                uint32_t index = static_cast<uint32_t>(i);
                // The index goes first, so the parent can place the result whatever order the
                // workers finish in. The outcome is sent as raw bytes, which works only while
                // `SearchOutcome` holds plain values: a string or vector member would carry a
                // pointer that means nothing in the parent.
                if (!WriteAll(fds[1], &index, sizeof index) || !WriteAll(fds[1], &outcome, sizeof outcome))
                    break;
            }
            close(fds[1]);
            // `_exit` skips the exit handlers and static destructors that the child inherited from
            // the parent.
            _exit(0);
        }
        // The parent must give up its copy of the write end; while that is open, `ReadAll` would
        // never see the end of the stream and the parent would wait forever.
        close(fds[1]);
        if (child < 0) {
            close(fds[0]);
            continue;
        }
        pipes[w] = fds[0];
        children[w] = child;
    }
    std::vector<bool> done(plans.size(), false);
    // The pipes are emptied one after another. A later worker may block on a full pipe until its
    // turn comes, but it waits for nobody except the parent, so this cannot lock up.
    for (int w = 0; w < workers; ++w) {
        if (pipes[w] < 0) continue;
        uint32_t index = 0;
        SearchOutcome outcome;
        while (ReadAll(pipes[w], &index, sizeof index) && ReadAll(pipes[w], &outcome, sizeof outcome))
            if (index < plans.size()) {
                outcomes[index] = outcome;
                done[index] = true;
            }
        close(pipes[w]);
        // Collects the finished child, which would otherwise stay behind as a zombie process.
        waitpid(children[w], nullptr, 0);
    }
    // Whatever a worker could not deliver (no process, a crash) is tried here.
    const std::string dataDir = _workFolder + "/main";
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (!done[i]) outcomes[i] = Evaluate(plans[i], dataDir);
    return outcomes;
}

// Flattens the presses before the frozen frame into one list for each plan and compares the lists.
// With the limit at 100, a jump at 40 held for 6 and a switch at 70 give 40, 6, -1, 70. The -1
// marks where the switches begin, and no valid frame is negative. Both plans must be sorted, so
// the candidate goes through `Normalize` first.
bool ReplaySearch::KeepsFrozenPresses(const SearchPlan& candidate, const SearchPlan& plan) const {
    if (_frozenUntil <= 0) return true;
    auto before = [this](const SearchPlan& p) {
        std::vector<int> frames;
        for (const SearchPlan::Press& press : p.jumps)
            if (press.frame < _frozenUntil) {
                frames.push_back(press.frame);
                frames.push_back(press.hold);
            }
        frames.push_back(-1);
        for (int frame : p.switches)
            if (frame < _frozenUntil) frames.push_back(frame);
        return frames;
    };
    return before(candidate) == before(plan);
}

// Builds the plans that differ from `plan` by one edit, or by a jump with its paired switch, near
// the failing frame. Edits need no range checks of their own, because `add` drops a candidate that
// `Normalize` finds out of range or too tightly spaced, or that touches a frozen press.
std::vector<SearchPlan> ReplaySearch::Repairs(const SearchPlan& plan, int failFrame, int window) const {
    std::vector<SearchPlan> candidates;
    auto add = [&](SearchPlan candidate) {
        if (candidate.Normalize() && KeepsFrozenPresses(candidate, plan))
            candidates.push_back(std::move(candidate));
    };
    // A failure at frame 120 with a window of 50 gives frames 70 to 120; one at frame 30 starts at
    // 0, since `_frozenUntil` is 0 outside checkpoint runs.
    const int lo = std::max(_frozenUntil, failFrame - window);
    const int hi = failFrame;
    for (int start = lo; start < hi; start += kJumpStartStep)
        for (int hold : kJumpHolds) {
            SearchPlan candidate = plan;
            candidate.jumps.push_back({start, hold});
            // A jump onto ground of the other colour wants a switch on the way as well; one edit
            // at a time would never find the pair, since either alone dies sooner.
            SearchPlan switched = candidate;
            // A jump at frame 70 held for 10 is released at 80, so its switch comes at 86.
            switched.switches.push_back(start + hold + kSwitchAfterJump);
            add(std::move(candidate));
            if (!_settings.noSwitch) add(std::move(switched));
        }
    for (int frame = lo; frame <= hi && !_settings.noSwitch; ++frame) {
        SearchPlan candidate = plan;
        candidate.switches.push_back(frame);
        add(std::move(candidate));
    }
    for (std::size_t i = 0; i < plan.jumps.size(); ++i) {
        const SearchPlan::Press press = plan.jumps[i];
        // A jump is judged by its release on the left and its start on the right, so a long hold
        // reaching into the window can still be edited.
        if (press.frame + press.hold < lo - kEditReach || press.frame > hi) continue;
        SearchPlan removed = plan;
        removed.jumps.erase(removed.jumps.begin() + static_cast<long>(i));
        add(removed);
        for (int shift : {-16, -8, -4, -2, -1, 1, 2, 4, 8, 16}) {
            SearchPlan moved = plan;
            moved.jumps[i].frame += shift;
            add(std::move(moved));
        }
        // Moved and re-held at once: a lower jump often has to leave later as well.
        for (int shift : {-8, -4, -2, 0, 2, 4, 8})
            for (int hold : kJumpHolds) {
                if (hold == press.hold) continue;
                SearchPlan reheld = plan;
                reheld.jumps[i].frame += shift;
                reheld.jumps[i].hold = hold;
                add(std::move(reheld));
            }
    }
    for (std::size_t i = 0; i < plan.switches.size(); ++i) {
        const int frame = plan.switches[i];
        if (frame < lo - kEditReach || frame > hi) continue;
        SearchPlan removed = plan;
        removed.switches.erase(removed.switches.begin() + static_cast<long>(i));
        add(removed);
        for (int shift : {-20, -12, -8, -5, -3, -2, -1, 1, 2, 3, 5, 8, 12, 20}) {
            SearchPlan moved = plan;
            moved.switches[i] += shift;
            add(std::move(moved));
        }
    }
    return candidates;
}

// Covers the whole plan, not a window, as a complete run has no failing frame. A switch is tried
// at every frame up to 8 either way, a jump more coarsely, which makes at most 17 candidates for a
// switch and 14 for a jump.
std::vector<SearchPlan> ReplaySearch::Polishes(const SearchPlan& plan) const {
    std::vector<SearchPlan> candidates;
    auto add = [&](SearchPlan candidate) {
        if (candidate.Normalize() && KeepsFrozenPresses(candidate, plan))
            candidates.push_back(std::move(candidate));
    };
    for (std::size_t i = 0; i < plan.switches.size(); ++i) {
        SearchPlan removed = plan;
        removed.switches.erase(removed.switches.begin() + static_cast<long>(i));
        add(removed);
        for (int shift = -8; shift <= 8; ++shift) {
            if (shift == 0) continue;
            SearchPlan moved = plan;
            moved.switches[i] += shift;
            add(std::move(moved));
        }
    }
    for (std::size_t i = 0; i < plan.jumps.size(); ++i) {
        SearchPlan removed = plan;
        removed.jumps.erase(removed.jumps.begin() + static_cast<long>(i));
        add(removed);
        for (int shift : {-4, -2, -1, 1, 2, 4}) {
            SearchPlan moved = plan;
            moved.jumps[i].frame += shift;
            add(std::move(moved));
        }
        for (int hold : kJumpHolds) {
            if (hold == plan.jumps[i].hold) continue;
            SearchPlan reheld = plan;
            reheld.jumps[i].hold = hold;
            add(std::move(reheld));
        }
    }
    return candidates;
}

// The tests run from most to least important, and the first difference decides. Equal tries give
// false both ways, so the earlier candidate keeps its place in a round.
bool ReplaySearch::FurtherThan(const SearchOutcome& a, const SearchPlan& pa, const SearchOutcome& b,
                               const SearchPlan& pb) const {
    if (a.Complete() != b.Complete()) return a.Complete();
    if (a.Complete()) return BetterFinish(a, pa, b, pb);
    // Progress in steps of a twentieth of a unit, so that tiny differences leave the choice to
    // the number of presses.
    const long ax = std::lround(a.maxX * 20.0f), bx = std::lround(b.maxX * 20.0f);
    if (ax != bx) return ax > bx;
    if (a.picked != b.picked) return a.picked > b.picked;
    if (a.fail == SearchOutcome::FailEnum::MissedPickup && b.fail == SearchOutcome::FailEnum::MissedPickup &&
        std::fabs(a.missDistance - b.missDistance) > 0.05f)
        return a.missDistance < b.missDistance;
    if (pa.ActionCount() != pb.ActionCount()) return pa.ActionCount() < pb.ActionCount();
    return a.frames > b.frames;
}

// Outside plain runs fewer frames win first; in plain runs presses and total hold time come before
// speed, so 300 frames with 9 presses beat 290 frames with 10.
bool ReplaySearch::BetterFinish(const SearchOutcome& a, const SearchPlan& pa, const SearchOutcome& b,
                                const SearchPlan& pb) const {
    if (!_settings.plain && a.frames != b.frames) return a.frames < b.frames;
    if (pa.ActionCount() != pb.ActionCount()) return pa.ActionCount() < pb.ActionCount();
    int holdA = 0, holdB = 0;
    for (const auto& press : pa.jumps) holdA += press.hold;
    for (const auto& press : pb.jumps) holdB += press.hold;
    if (holdA != holdB) return holdA < holdB;
    return a.frames < b.frames;
}

void ReplaySearch::Report(const char* phase, int round) const {
    if (!_settings.verbose) return;
    std::fprintf(
        stderr, "quillibar-search: %s %d: x %.2f, %s at frame %d, %d/%d picked, %d presses, %d tries\n",
        phase, round, static_cast<double>(_bestOutcome.maxX), SearchOutcome::FailName(_bestOutcome.fail),
        _bestOutcome.frames, _bestOutcome.picked, _bestOutcome.total, _best.ActionCount(), _evaluations);
}

bool ReplaySearch::Run(const SearchPlan& start) {
    _best = start;
    _best.Normalize();
    // Goes through `EvaluateAll` even for a single plan, so that the game runs in a forked
    // process.
    _bestOutcome = EvaluateAll({_best}).front();
    if (_settings.checkpointRun) {
        // The start's death marks where its presses end; the search goes on from the respawn.
        if (_bestOutcome.deathFrame < 0) {
            _startProblem = "the start replay does not die, so there is no checkpoint to go on from";
            return false;
        }
        // One past the death, so that a press in the death frame itself is kept as well.
        _frozenUntil = _bestOutcome.deathFrame + 1;
        SearchPlan prefix;
        for (const SearchPlan::Press& press : _best.jumps)
            if (press.frame < _frozenUntil) prefix.jumps.push_back(press);
        for (int frame : _best.switches)
            if (frame < _frozenUntil) prefix.switches.push_back(frame);
        _best = prefix;
        // The later presses are gone, so the old outcome no longer describes `_best` and the
        // shortened plan is played again.
        _bestOutcome = EvaluateAll({_best}).front();
    }
    if (_bestOutcome.fail == SearchOutcome::FailEnum::NoStart) return false;
    int round = 0;
    std::size_t windowIndex = 0;
    while (!_bestOutcome.Complete() && _evaluations < _settings.budget) {
        ++round;
        std::vector<SearchPlan> candidates = Repairs(_best, _bestOutcome.frames, kWindows[windowIndex]);
        std::vector<SearchOutcome> outcomes = EvaluateAll(candidates);
        int chosen = -1;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (chosen < 0 || FurtherThan(outcomes[i], candidates[i], outcomes[chosen], candidates[chosen]))
                chosen = static_cast<int>(i);
        // Being ahead by `FurtherThan` is not enough, since fewer presses or a later failure would
        // do there. The round must bring a real gain. The margin on x also guards against
        // rounding: 10.024 and 10.026 fall into different steps (200 and 201) though they are
        // almost the same place.
        const bool helped =
            chosen >= 0 && FurtherThan(outcomes[chosen], candidates[chosen], _bestOutcome, _best) &&
            (outcomes[chosen].Complete() || outcomes[chosen].maxX > _bestOutcome.maxX + 0.025f ||
             outcomes[chosen].picked > _bestOutcome.picked ||
             (outcomes[chosen].fail == SearchOutcome::FailEnum::MissedPickup &&
              _bestOutcome.fail == SearchOutcome::FailEnum::MissedPickup &&
              outcomes[chosen].missDistance < _bestOutcome.missDistance - 0.05f));
        if (helped) {
            _best = candidates[chosen];
            _bestOutcome = outcomes[chosen];
            // The failure has moved, so the search returns to the narrowest and cheapest window.
            windowIndex = 0;
        } else if (++windowIndex == std::size(kWindows)) {
            Report("stuck", round);
            break;
        }
        Report("repair", round);
    }
    if (_bestOutcome.Complete()) Polish();
    std::error_code ignored;
    std::filesystem::remove_all(_workFolder, ignored);
    return _bestOutcome.Complete();
}

// Takes the best single change of each round and starts again from the result. It ends when no
// candidate is strictly better, so plans of equal worth cannot make it go round in circles.
void ReplaySearch::Polish() {
    for (int round = 1; round <= kMaxPolishRounds && _evaluations < _settings.budget; ++round) {
        std::vector<SearchPlan> candidates = Polishes(_best);
        std::vector<SearchOutcome> outcomes = EvaluateAll(candidates);
        int chosen = -1;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // A faster run that lost a pickup or died must not replace a complete one.
            if (!outcomes[i].Complete()) continue;
            if (chosen < 0 || BetterFinish(outcomes[i], candidates[i], outcomes[chosen], candidates[chosen]))
                chosen = static_cast<int>(i);
        }
        if (chosen < 0 || !BetterFinish(outcomes[chosen], candidates[chosen], _bestOutcome, _best)) break;
        _best = candidates[chosen];
        _bestOutcome = outcomes[chosen];
        Report("polish", round);
    }
}

}  // namespace search
