#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SearchPlan.h"
#include "game/level/LevelDescription.h"

namespace search {

/// How one evaluated plan went. Plain data: it crosses the pipe from a worker process.
struct SearchOutcome {
    enum class FailEnum : int { None, Death, MissedPickup, Stalled, Kick, Timeout, NoStart };

    bool finished = false;
    FailEnum fail = FailEnum::None;
    int frames = 0;     // frame in which the run ended or failed
    float time = 0.0f;  // level clock at the finish
    float maxX = 0.0f;  // furthest runner x, world units
    int picked = 0;     // coins and crystals
    int total = 0;
    int kicks = 0;              // late-switch kicks
    float missDistance = 0.0f;  // at a missed pickup: how near the runner came to it, units
    int deathFrame = -1;        // frame of the first death, if any

    bool Complete() const { return finished && fail == FailEnum::None && picked == total; }
    static const char* FailName(FailEnum fail);
};

/// Finds a replay that finishes a level with every coin and crystal. Each try plays the real
/// game headless from frame 0 (`game::AttemptRunner`, a fresh application per try). A try fails
/// at the first death, at a coin or crystal the runner passes without taking, when the runner
/// stops getting anywhere, or (plain runs) at a late-switch kick. The search repairs the failure:
/// it tries inserting, moving, re-holding or removing presses in a window before the failing
/// frame, keeps the try that gets furthest with the fewest presses, and widens the window when
/// nothing helps. A finished plan is then polished: presses are shifted and dropped while the run
/// stays complete and gets no slower (the shifts find the late-switch kicks of a fast run).
/// Tries run in forked worker processes, so the search itself never holds an application.
///
/// A checkpoint run starts from a replay that dies once after a checkpoint: its presses up to that
/// death stay as they are, and the search looks for the rest, which must finish from the
/// checkpoint without a second death. Pickups are not asked for there.
///
/// A no-switch run finishes without pressing the colour switch, usually from the progress of a
/// finish with every coin and crystal, which opens the level's locks and hides its pickups; no
/// switch is inserted and pickups are not asked for.
class ReplaySearch {
public:
    struct Settings {
        game::LevelDescription level;
        float maxSeconds = 120.0f;   // game time per try
        int budget = 40000;          // tries, in all
        int jobs = 1;                // worker processes
        bool plain = false;          // no late-switch kicks: the run a careful player makes
        bool checkpointRun = false;  // the start dies once; find the way on from the checkpoint
        /// A finish without the colour switch, pickups not asked for: no switch is ever pressed.
        bool noSwitch = false;
        /// The progress every try starts from (its files are copied into the try's data folder);
        /// empty progress when none.
        std::string progressFolder;
        uint32_t seed = 0;
        bool verbose = false;  // one progress line per round on standard error
    };

    explicit ReplaySearch(Settings settings);

    /// Searches from `start` (an empty plan for none). True when a complete plan was found.
    bool Run(const SearchPlan& start);
    /// Why a checkpoint run could not begin (its start does not die), else empty.
    const std::string& StartProblem() const { return _startProblem; }

    const SearchPlan& Best() const { return _best; }
    const SearchOutcome& BestOutcome() const { return _bestOutcome; }
    int Evaluations() const { return _evaluations; }

private:
    SearchOutcome Evaluate(const SearchPlan& plan, const std::string& dataDir) const;
    std::vector<SearchOutcome> EvaluateAll(const std::vector<SearchPlan>& plans);
    std::vector<SearchPlan> Repairs(const SearchPlan& plan, int failFrame, int window) const;
    std::vector<SearchPlan> Polishes(const SearchPlan& plan) const;
    /// Whether `a` is a better try than `b` while repairing (further, then fewer presses).
    bool FurtherThan(const SearchOutcome& a, const SearchPlan& pa, const SearchOutcome& b,
                     const SearchPlan& pb) const;
    /// Whether `a` is a better complete run than `b` while polishing.
    bool BetterFinish(const SearchOutcome& a, const SearchPlan& pa, const SearchOutcome& b,
                      const SearchPlan& pb) const;
    void Polish();
    void Report(const char* phase, int round) const;
    /// Whether `candidate` keeps `plan`'s presses before the frozen frame as they are.
    bool KeepsFrozenPresses(const SearchPlan& candidate, const SearchPlan& plan) const;

    Settings _settings;
    std::vector<platform::Vector2> _pickups;  // coins and crystals, sorted by x
    std::string _workFolder;                  // under /dev/shm when there is one: finishes write progress
    SearchPlan _best;
    SearchOutcome _bestOutcome;
    int _evaluations = 0;
    int _frozenUntil = 0;  // checkpoint runs: presses before this frame are the given death
    std::string _startProblem;
};

}  // namespace search
