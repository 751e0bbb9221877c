// quillibar-search: finds a replay that finishes a level with every coin and crystal.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "ReplaySearch.h"
#include "RunTrace.h"
#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"
#include "platform/cli/CommandLine.h"
#include "platform/storage/BackgroundWriter.h"
#include "scenes/AttemptRunner.h"

namespace {

// The options bind straight to these fields, so the initial values here are the defaults that hold
// when an option is absent. `jobs` at 0 stands for "as many as there are cores" and is resolved in
// `main`. `seed` is optional so that an explicit `--seed 0` can be told from no seed at all, which
// lets the start replay supply one.
struct Arguments {
    std::string levelFile, outFile;
    std::optional<std::string> startFile, traceFile, afterFile;
    int every = 10;
    float seconds = 120.0f;
    int budget = 40000;
    int jobs = 0;
    std::optional<uint32_t> seed;
    bool plain = false;
    bool quiet = false;
    bool checkpointRun = false;
    bool noSwitch = false;
};

// Gives back the exit status for refused input, so that a caller can print and leave in one
// `return Refuse(...)`.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "quillibar-search: %s\n", message.c_str());
    return 2;
}

// An empty result means carry on; a number is the exit status `main` must return at once. The
// rules that tie options together are checked here, after the parse, since each needs to know what
// else was given.
std::optional<int> ParseArguments(int argc, char** argv, Arguments& args) {
    using platform::CommandLine;
    CommandLine line(
        "quillibar-search",
        "Searches for a replay that finishes the level with every coin and crystal, with few presses,\n"
        "and writes it to REPLAY (--out); or, with --trace, plays a replay once and prints what the\n"
        "runner did.",
        "Exit status: 0 found and written, 1 not found (the best try is written to REPLAY.partial),\n"
        "2 bad arguments or a refused file.");
    // The options hold references into `args`, which are filled in by `Parse` below; until then
    // the fields keep their defaults.
    CLI::App& o = line.Options();
    o.add_option("--level", args.levelFile, "the level file to search")->type_name("FILE");
    o.add_option("--out", args.outFile, "write the replay found to REPLAY")->type_name("REPLAY");
    o.add_option("--seconds", args.seconds, "game time a try may take (default 120)")
        ->type_name("S")
        ->transform(CommandLine::PositiveSeconds("a positive number"));
    o.add_option("--budget", args.budget, "tries in all (default 40000)")
        ->type_name("N")
        ->transform(CommandLine::Whole("a positive whole number", 1));
    o.add_flag("--plain", args.plain, "no late-switch kicks: the run of a careful player, for medal times");
    o.add_option("--start", args.startFile, "begin from this replay instead of from no presses")
        ->type_name("REPLAY");
    o.add_flag(
        "--checkpoint-run", args.checkpointRun,
        "the start replay dies once after a checkpoint: keep it up to that death and find the way on from "
        "the checkpoint (no second death; pickups not asked for)");
    o.add_flag("--no-switch", args.noSwitch,
               "a finish without the colour switch: no switch is pressed, pickups are not asked for");
    o.add_option("--after", args.afterFile,
                 "every try (and --trace) starts from the progress that a finish with REPLAY leaves, "
                 "as the attempt after it would (a finish with every coin and crystal opens the locks)")
        ->type_name("REPLAY");
    o.add_option("--jobs", args.jobs, "worker processes (default: the number of cores)")
        ->type_name("N")
        ->transform(CommandLine::Whole("a positive whole number", 1));
    o.add_option("--seed", args.seed, "the run's seed (default the start replay's, else 0)")
        ->type_name("N")
        ->transform(CommandLine::Whole<uint32_t>("a whole number"));
    o.add_flag("--quiet", args.quiet, "no progress lines");
    o.add_option("--trace", args.traceFile, "play REPLAY once and print what the runner did")
        ->type_name("REPLAY");
    o.add_option("--every", args.every, "with --trace: a line every N frames (default 10)")
        ->type_name("N")
        ->transform(CommandLine::Whole("a positive whole number", 1));

    // Must come before the checks below: a parse that already ended the program's work, as a bad
    // value does, is reported by its own status and not by a missing `--level`.
    if (auto exit = line.Parse(argc, argv)) return exit;
    if (args.levelFile.empty()) return line.Refuse("give --level FILE");
    // A trace writes no replay, so `--out` may be missing only with `--trace`. The search code in
    // `main` relies on this: past the trace branch `outFile` is never empty.
    if (args.outFile.empty() && !args.traceFile) return line.Refuse("give --out REPLAY");
    if (args.checkpointRun && !args.startFile) return line.Refuse("--checkpoint-run needs --start REPLAY");
    return std::nullopt;
}

// A fresh temporary folder, removed with what is in it when this goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        // `mkdtemp` replaces the six X's in place, hence the writable buffer, and returns null on
        // failure. `_path` then stays empty, which is how callers learn that there is no folder.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        // The overload with an error code does not throw for a file system error, which matters in
        // a destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// Plays `replayFile` once on `level` into `folder`'s progress; an empty text when it finished,
// else why not.
std::string PlayBefore(const game::LevelDescription& level, const std::string& replayFile,
                       const std::string& folder) {
    game::Replay::ParseResult parsed = game::Replay::ReadFile(replayFile);
    if (!parsed.replay) return parsed.error;
    game::AttemptRunner::Options options;
    options.dataDir = folder;
    // The replay is played with its own seed, not with `--seed`: that option belongs to the run
    // searched for afterwards.
    options.seed = parsed.replay->seed;
    game::AttemptRunner runner(options, level);
    if (!runner.Begin()) return runner.Error();
    runner.Play(*parsed.replay);
    const game::AttemptResult result = runner.Run();
    // Quitting comes before the flush so that writes queued on the way out are waited for too.
    // When this returns, the folder can be copied or handed to the search as finished progress.
    runner.App().Quit();
    platform::BackgroundWriter::Current().Flush();
    if (result.outcome != game::AttemptResult::OutcomeEnum::Finished)
        return std::string("it does not finish (") + game::AttemptResult::OutcomeName(result.outcome) + ")";
    return {};
}

}  // namespace

// The steps build on each other: the level is read, `--after` prepares a progress folder, and then
// either a trace is printed or a search runs. Both of the latter start from that prepared progress
// when there is one.
int main(int argc, char** argv) {
    Arguments args;
    if (auto exit = ParseArguments(argc, argv, args)) return *exit;

    game::LevelFileReader::Result read = game::LevelFileReader::ReadFile(args.levelFile);
    if (!read.level) return Refuse(read.error);
    for (const std::string& warning : read.warnings)
        std::fprintf(stderr, "quillibar-search: warning: %s\n", warning.c_str());

    // Declared at this level so that the folder outlives the search, which is given only its path.
    // It is made even without `--after` and then stays unused.
    TemporaryFolder progress("quillibar-search-after");
    if (args.afterFile) {
        if (progress.Path().empty()) return Refuse("no temporary folder could be made");
        const std::string problem = PlayBefore(*read.level, *args.afterFile, progress.Path());
        if (!problem.empty()) return Refuse(*args.afterFile + ": " + problem);
    }

    if (args.traceFile) {
        game::Replay::ParseResult parsed = game::Replay::ReadFile(*args.traceFile);
        if (!parsed.replay) return Refuse(parsed.error);
        // The trace plays in a folder of its own, a copy of the prepared progress, so that what it
        // saves does not change that progress.
        TemporaryFolder folder("quillibar-trace");
        if (folder.Path().empty()) return Refuse("no temporary folder could be made");
        std::error_code ignored;
        if (args.afterFile)
            std::filesystem::copy(progress.Path(), folder.Path(), std::filesystem::copy_options::recursive,
                                  ignored);
        search::RunTrace::Print(*read.level, *parsed.replay, folder.Path(), args.seconds, args.every, stdout);
        // The status is 0 however the traced run ended; the printed lines tell the outcome.
        return 0;
    }

    search::SearchPlan start;
    if (args.startFile) {
        game::Replay::ParseResult parsed = game::Replay::ReadFile(*args.startFile);
        if (!parsed.replay) return Refuse(parsed.error);
        if (!search::SearchPlan::FromReplay(*parsed.replay, start))
            return Refuse(*args.startFile + ": a jump is pressed twice without a release");
        // The start plan loses its switch taps here, so a start replay recorded with switches can
        // still seed a search that may not use them.
        if (args.noSwitch) start.switches.clear();
        // Order of precedence for the seed: `--seed`, then the one stored in the start replay,
        // then 0. `hasSeed` keeps a replay that names no seed from counting as one that does.
        if (parsed.replay->hasSeed && !args.seed) args.seed = parsed.replay->seed;
    }
    // Checked before the search, so that hours are not spent on a path that cannot be written.
    {
        // Append mode proves that the path can be written without emptying a replay that is
        // already there. A missing file is created by this.
        std::ofstream probe(args.outFile, std::ios::binary | std::ios::app);
        if (!probe) return Refuse("cannot write " + args.outFile);
    }

    search::ReplaySearch::Settings settings;
    // The level is moved out, so `read.level` must not be used from here on; the uses by `--after`
    // and `--trace` lie above.
    settings.level = std::move(*read.level);
    settings.maxSeconds = args.seconds;
    settings.budget = args.budget;
    // `hardware_concurrency` may return 0 when the number is unknown, so at least one worker is
    // asked for.
    settings.jobs =
        args.jobs > 0 ? args.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings.plain = args.plain;
    settings.checkpointRun = args.checkpointRun;
    settings.noSwitch = args.noSwitch;
    if (args.afterFile) settings.progressFolder = progress.Path();
    // One seed goes both to the search and into the replay text, since the presses found are only
    // known to work under the seed they were tried with.
    const uint32_t seed = args.seed.value_or(0);
    settings.seed = seed;
    settings.verbose = !args.quiet;
    search::ReplaySearch search(std::move(settings));
    const bool found = search.Run(start);
    const search::SearchOutcome& best = search.BestOutcome();
    // Asked before `found`, so that a start replay the search could not accept ends as refused
    // input with status 2 and not as a failed search with status 1.
    if (!search.StartProblem().empty())
        return Refuse(args.startFile.value_or("") + ": " + search.StartProblem());
    if (!found) {
        std::fprintf(
            stderr,
            "quillibar-search: no complete run found in %d tries; best reached x %.2f (%s at frame %d, "
            "%d of %d coins and crystals)\n",
            search.Evaluations(), static_cast<double>(best.maxX), search::SearchOutcome::FailName(best.fail),
            best.frames, best.picked, best.total);
        // The best try is kept beside the wanted file, for --trace and --start.
        std::ofstream partial(args.outFile + ".partial", std::ios::binary | std::ios::trunc);
        partial << search.Best().ToReplay(seed).ToText();
        return 1;
    }
    game::Replay replay = search.Best().ToReplay(seed);
    std::ofstream out(args.outFile, std::ios::binary | std::ios::trunc);
    out << replay.ToText();
    // Closing writes out what is still buffered, so a full disk shows in the stream's state only
    // after this. Testing `out` earlier could miss it.
    out.close();
    if (!out) return Refuse("cannot write " + args.outFile);
    // Nine significant digits are enough to read a float back exactly, so the printed time can be
    // compared with another run's without rounding.
    std::printf(
        "{ \"time\": %.9g, \"frames\": %d, \"presses\": %d, \"kicks\": %d, \"picked\": %d, \"tries\": %d }\n",
        static_cast<double>(best.time), best.frames, search.Best().ActionCount(), best.kicks, best.picked,
        search.Evaluations());
    return 0;
}
