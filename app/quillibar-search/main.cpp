// quillibar-search: finds a replay that finishes a level with every coin and crystal.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "ReplaySearch.h"
#include "RunTrace.h"
#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"

namespace {

constexpr const char* kUsage =
    "usage: quillibar-search --level FILE --out REPLAY [--seconds S] [--budget N]\n"
    "                        [--plain] [--start REPLAY [--checkpoint-run]] [--jobs N] [--seed N]\n"
    "                        [--quiet]\n"
    "       quillibar-search --level FILE --trace REPLAY [--every N]\n"
    "Searches for a replay that finishes the level with every coin and crystal, with few\n"
    "presses, and writes it to REPLAY.\n"
    "  --seconds S     game time a try may take (default 120)\n"
    "  --budget N      tries in all (default 40000)\n"
    "  --plain         no late-switch kicks: the run of a careful player, for medal times\n"
    "  --start REPLAY  begin from this replay instead of from no presses\n"
    "  --checkpoint-run  the start replay dies once after a checkpoint: keep it up to that\n"
    "                  death and find the way on from the checkpoint (no second death;\n"
    "                  pickups not asked for)\n"
    "  --jobs N        worker processes (default: the number of cores)\n"
    "  --seed N        the run's seed (default 0)\n"
    "  --trace REPLAY  play the replay once and print what the runner did (every N frames)\n"
    "Exit status: 0 found and written, 1 not found (the best try is written to REPLAY.partial),\n"
    "2 bad arguments or a refused file.\n";

struct Arguments {
    std::string levelFile, outFile;
    std::optional<std::string> startFile, traceFile;
    int every = 10;
    float seconds = 120.0f;
    int budget = 40000;
    int jobs = 0;
    uint32_t seed = 0;
    bool plain = false;
    bool quiet = false;
    bool checkpointRun = false;
    bool seedGiven = false;
};

int Refuse(const std::string& message) {
    std::fprintf(stderr, "quillibar-search: %s\n", message.c_str());
    return 2;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") return std::string("help");
        if (flag == "--plain") {
            args.plain = true;
            continue;
        }
        if (flag == "--quiet") {
            args.quiet = true;
            continue;
        }
        if (flag == "--checkpoint-run") {
            args.checkpointRun = true;
            continue;
        }
        if (i + 1 >= argc) return "missing value after " + std::string(flag);
        std::string_view value = argv[++i];
        if (flag == "--level") {
            args.levelFile = std::string(value);
        } else if (flag == "--out") {
            args.outFile = std::string(value);
        } else if (flag == "--start") {
            args.startFile = std::string(value);
        } else if (flag == "--trace") {
            args.traceFile = std::string(value);
        } else if (flag == "--every") {
            if (!ParseNumber(value, args.every) || args.every < 1)
                return "--every takes a positive whole number, not " + std::string(value);
        } else if (flag == "--seconds") {
            std::string copy(value);
            char* end = nullptr;
            args.seconds = std::strtof(copy.c_str(), &end);
            if (copy.empty() || !end || *end != '\0' || !(args.seconds > 0.0f))
                return "--seconds takes a positive number, not " + copy;
        } else if (flag == "--budget") {
            if (!ParseNumber(value, args.budget) || args.budget < 1)
                return "--budget takes a positive whole number, not " + std::string(value);
        } else if (flag == "--jobs") {
            if (!ParseNumber(value, args.jobs) || args.jobs < 1)
                return "--jobs takes a positive whole number, not " + std::string(value);
        } else if (flag == "--seed") {
            if (!ParseNumber(value, args.seed))
                return "--seed takes a whole number, not " + std::string(value);
            args.seedGiven = true;
        } else {
            return "unknown option " + std::string(flag);
        }
    }
    if (args.levelFile.empty()) return std::string("give --level FILE");
    if (args.outFile.empty() && !args.traceFile) return std::string("give --out REPLAY");
    if (args.checkpointRun && !args.startFile) return std::string("--checkpoint-run needs --start REPLAY");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (auto problem = ParseArguments(argc, argv, args)) {
        if (*problem == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fputs(kUsage, stderr);
        return Refuse(*problem);
    }

    game::LevelFileReader::Result read = game::LevelFileReader::ReadFile(args.levelFile);
    if (!read.level) return Refuse(read.error);
    for (const std::string& warning : read.warnings)
        std::fprintf(stderr, "quillibar-search: warning: %s\n", warning.c_str());

    if (args.traceFile) {
        game::Replay::ParseResult parsed = game::Replay::ReadFile(*args.traceFile);
        if (!parsed.replay) return Refuse(parsed.error);
        char folder[] = "/tmp/quillibar-trace-XXXXXX";
        if (!mkdtemp(folder)) return Refuse("no temporary folder could be made");
        search::RunTrace::Print(*read.level, *parsed.replay, folder, args.seconds, args.every, stdout);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return 0;
    }

    search::SearchPlan start;
    if (args.startFile) {
        game::Replay::ParseResult parsed = game::Replay::ReadFile(*args.startFile);
        if (!parsed.replay) return Refuse(parsed.error);
        if (!search::SearchPlan::FromReplay(*parsed.replay, start))
            return Refuse(*args.startFile + ": a jump is pressed twice without a release");
        if (parsed.replay->hasSeed && !args.seedGiven) args.seed = parsed.replay->seed;
    }
    // Checked before the search, so that hours are not spent on a path that cannot be written.
    {
        std::ofstream probe(args.outFile, std::ios::binary | std::ios::app);
        if (!probe) return Refuse("cannot write " + args.outFile);
    }

    search::ReplaySearch::Settings settings;
    settings.level = std::move(*read.level);
    settings.maxSeconds = args.seconds;
    settings.budget = args.budget;
    settings.jobs =
        args.jobs > 0 ? args.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings.plain = args.plain;
    settings.checkpointRun = args.checkpointRun;
    settings.seed = args.seed;
    settings.verbose = !args.quiet;
    search::ReplaySearch search(std::move(settings));
    const bool found = search.Run(start);
    const search::SearchOutcome& best = search.BestOutcome();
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
        partial << search.Best().ToReplay(args.seed).ToText();
        return 1;
    }
    game::Replay replay = search.Best().ToReplay(args.seed);
    std::ofstream out(args.outFile, std::ios::binary | std::ios::trunc);
    out << replay.ToText();
    out.close();
    if (!out) return Refuse("cannot write " + args.outFile);
    std::printf(
        "{ \"time\": %.9g, \"frames\": %d, \"presses\": %d, \"kicks\": %d, \"picked\": %d, \"tries\": %d }\n",
        static_cast<double>(best.time), best.frames, search.Best().ActionCount(), best.kicks, best.picked,
        search.Evaluations());
    return 0;
}
