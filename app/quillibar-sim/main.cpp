// quillibar-sim: plays one attempt of a level headless and prints its result as JSON.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/bestrun/BestRunRecorder.h"
#include "game/flow/EnvironmentManager.h"
#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"
#include "platform/cli/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataFolderLock.h"
#include "scenes/AttemptRunner.h"

namespace {

// Most fields are optional because their presence matters as much as their value: world 0 and
// level 0 are accepted numbers, a missing seed falls back to the replay's, and a missing data
// folder means a temporary one. The plain fields carry their defaults here.
struct Arguments {
    std::optional<std::string> levelFile;
    std::optional<int> world, levelNum;
    std::optional<std::string> replayFile, dataDir, recordFile;
    std::optional<uint32_t> seed;
    float seconds = 300.0f;
    int screenWidth = 1920, screenHeight = 1080;
};

// Gives back 2, the status for refused input, so that `main` can print and leave in one statement.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "quillibar-sim: %s\n", message.c_str());
    return 2;
}

// An empty result means carry on; a number is the status to exit with. Whether any level was named
// at all is not decided here, because a kept run can supply it and the replay has not been read
// yet.
std::optional<int> ParseArguments(int argc, char** argv, Arguments& args) {
    using platform::CommandLine;
    CommandLine line(
        "quillibar-sim", "Plays one attempt of a level headless and prints its result as one JSON object.",
        "A kept best run (a replay with a \"kept\" line) plays its own level when no level is given,\n"
        "and is checked: it must be of the level file as it is now and replay to its kept time.\n"
        "Exit status: 0 the run completed (whatever its result), 1 it completed but a save failed\n"
        "(\"saved\": false), 2 bad arguments, a refused level or replay file, a kept run of a level\n"
        "that changed, or a data folder in use; 3 a kept run that does not replay to its time.");
    CLI::App& o = line.Options();
    o.add_option("--level", args.levelFile, "play the level file FILE")->type_name("FILE");
    o.add_option("--world", args.world, "with --level-num: a level of the catalogue")
        ->type_name("W")
        ->transform(CommandLine::Whole("a world number", 0));
    o.add_option("--level-num", args.levelNum, "the level of --world")
        ->type_name("L")
        ->transform(CommandLine::Whole("a level number", 0));
    o.add_option("--replay", args.replayFile, "play the replay FILE")->type_name("FILE");
    o.add_option("--seconds", args.seconds, "game time before a time-out (default 300)")
        ->type_name("S")
        ->transform(CommandLine::PositiveSeconds("a positive number"));
    o.add_option("--seed", args.seed, "the random seed (default the replay's)")
        ->type_name("N")
        ->transform(CommandLine::Whole<uint32_t>("a whole number"));
    o.add_option("--data-dir", args.dataDir, "start from and save to the progress in DIR")->type_name("DIR");
    o.add_option("--record", args.recordFile, "write the replay of the run to FILE")->type_name("FILE");
    // Bound by reference to the option, so it must live until `Parse` has run. It is text first
    // and is split into width and height afterwards.
    std::string screen;
    o.add_option("--screen", screen, "the screen's size in pixels (default 1920x1080)")
        ->type_name("WxH")
        ->transform(CommandLine::ScreenSize(1, 1, 16384, 16384));

    if (auto exit = line.Parse(argc, argv)) return exit;
    // An empty text means the option was not given, and the 1920x1080 of `Arguments` stays.
    if (!screen.empty()) CommandLine::ReadScreenSize(screen, args.screenWidth, args.screenHeight);
    if (args.levelFile && (args.world || args.levelNum))
        return line.Refuse("give either --level or --world with --level-num");
    // Catches one half of the pair without the other: `--world 2` alone is refused. Later code can
    // therefore test `world` by itself and take `levelNum` as given.
    if (args.world.has_value() != args.levelNum.has_value())
        return line.Refuse("give --level FILE or --world W --level-num L");
    return std::nullopt;
}

// A fresh folder for a run that has no data folder of its own, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillibar-sim-XXXXXX").string();
        // The X's are replaced in place, and null means failure. An empty `_path` then marks that
        // no folder was made.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        // Errors are collected and dropped so that the destructor does not throw for a folder that
        // cannot be removed.
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (auto exit = ParseArguments(argc, argv, args)) return *exit;

    std::optional<game::LevelDescription> level;
    if (args.levelFile) {
        game::LevelFileReader::Result read = game::LevelFileReader::ReadFile(*args.levelFile);
        if (!read.level) return Refuse(read.error);
        for (const std::string& warning : read.warnings)
            std::fprintf(stderr, "quillibar-sim: warning: %s\n", warning.c_str());
        level = std::move(read.level);
    }
    // Without `--replay` this default-made replay is played as it is, and its seed and start clock
    // are the ones used below.
    game::Replay replay;
    if (args.replayFile) {
        game::Replay::ParseResult parsed = game::Replay::ReadFile(*args.replayFile);
        if (!parsed.replay) return Refuse(parsed.error);
        replay = std::move(*parsed.replay);
    }
    // A level must come from a file, from the catalogue or from the kept run. This check is what
    // makes it valid to read `replay.kept` further down when neither option was given.
    if (!args.levelFile && !args.world && !replay.kept)
        return Refuse("give --level FILE or --world W --level-num L (or --replay with a kept best run)");

    // Declared before the lock and the runner, so it is destroyed after them: the folder is
    // removed only once neither needs it.
    TemporaryFolder temporary;
    game::AttemptRunner::Options options;
    options.dataDir = args.dataDir ? *args.dataDir : temporary.Path();
    if (options.dataDir.empty()) return Refuse("no temporary folder could be made");
    std::error_code folderError;
    // An existing folder is not an error here; a path that cannot be made, or is a plain file, is.
    std::filesystem::create_directories(options.dataDir, folderError);
    if (folderError)
        return Refuse("cannot use the data folder " + options.dataDir + ": " + folderError.message());
    // A running game keeps its folder; a run beside it would overwrite its progress or lose its own.
    platform::DataFolderLock lock;
    if (lock.Acquire(options.dataDir) == platform::DataFolderLock::StatusEnum::InUse)
        return Refuse(lock.Message());
    // Done only after the lock was asked for, so that half-written files of a game that is using
    // the folder are not swept away under it.
    platform::AtomicFile::RemoveStaleTemporaries(options.dataDir);
    // `--seed` wins over the replay's seed. Giving another seed with a replay plays the same
    // presses under different randomness, so the result may differ.
    options.seed = args.seed ? *args.seed : replay.seed;
    options.startClock = replay.startClock;
    options.maxSeconds = args.seconds;
    options.screenWidth = args.screenWidth;
    options.screenHeight = args.screenHeight;
    // Neither a file nor a catalogue number: the kept run names its own level. The runner is then
    // built with world 0 and level 0 as mere fillers beside this name.
    if (!level && !args.world) options.levelScene = replay.kept->level;

    // Optional because the two constructors are chosen at run time and the runner is needed beyond
    // the branches.
    std::optional<game::AttemptRunner> runner;
    if (level)
        runner.emplace(options, std::move(*level));
    else
        runner.emplace(options, args.world.value_or(0), args.levelNum.value_or(0));
    if (!runner->Begin()) return Refuse(runner->Error());
    if (replay.kept) {
        // Compared after `Begin`, when the level has been set up, and before `Play`, so no attempt
        // is run on a changed level. It also holds when `--level` or `--world` named the level: a
        // kept run is refused on one with another hash.
        const game::EnvironmentManager* environment = game::EnvironmentManager::Instance();
        const uint64_t levelHash = environment ? environment->GetSettings().levelFileHash : 0;
        if (levelHash != replay.kept->levelHash) {
            // Two labels of 11 characters and two hashes of 16 digits make 54, plus the closing
            // zero, so 80 leaves room.
            char hashes[80];
            std::snprintf(hashes, sizeof hashes, "level file %016llx, kept run %016llx",
                          static_cast<unsigned long long>(levelHash),
                          static_cast<unsigned long long>(replay.kept->levelHash));
            return Refuse("the level " + replay.kept->level + " changed since this run was kept (" + hashes +
                          "): it no longer replays as it was run");
        }
    }
    bool saveFailed = false;
    // Subscribed before the run so that a failure in the middle of it counts too. The flag is
    // captured by reference and must outlive the subscription.
    platform::EventSubscription saveFailures =
        platform::BackgroundWriter::Current().WriteFailedEvent().Subscribe(
            [&saveFailed](const platform::BackgroundWriter::Failure&) { saveFailed = true; });
    // The game's own recording of the attempt, the one a best run keeps.
    std::optional<game::Replay> recorded;
    platform::EventSubscription recordedSubscription =
        game::BestRunRecorder::AttemptRecordedEvent().Subscribe([&recorded](const game::Replay& r, bool) {
            // Only the first recording is kept; a later event in the same process does not replace
            // it.
            if (!recorded) recorded = r;
        });
    runner->Play(replay);
    // Not const, since `saved` can be filled in only after the last write has been tried.
    game::AttemptResult result = runner->Run();
    // The game saves once more as it quits; that save belongs to the run too.
    runner->App().Quit();
    // Waits for the queued writes, so that a failure arrives before the subscription is dropped
    // and `saved` is read. Moving the flush after the reset would report a failed save as a good
    // one.
    platform::BackgroundWriter::Current().Flush();
    saveFailures.Reset();
    result.saved = !saveFailed;
    std::printf("%s\n", result.ToJson().c_str());

    recordedSubscription.Reset();
    if (args.recordFile) {
        // The JSON line is already printed by now, so this exit with status 2 still leaves the
        // run's result on standard output.
        if (!recorded) return Refuse("the run was longer than the recording holds; no replay written");
        const platform::AtomicFile::Result written =
            platform::AtomicFile::WriteText(*args.recordFile, recorded->ToText());
        if (!written.ok) return Refuse("cannot write the replay: " + written.error);
    }
    if (replay.kept) {
        // Times are compared exactly, without a tolerance: the same presses, seed and start must
        // give the same time to the last bit. A run that dies at the kept time does not count as
        // the same either, because the outcome must be a finish.
        const bool same =
            result.outcome == game::AttemptResult::OutcomeEnum::Finished && result.time == replay.kept->time;
        char line[200];
        // Nine digits show two floats that differ in their last bit as different numbers. A long
        // level name is cut at the buffer's end.
        std::snprintf(line, sizeof line, "the kept run of %s (%.9g s) %s%.9g s", replay.kept->level.c_str(),
                      static_cast<double>(replay.kept->time), same ? "replays to its time, " : "replays to ",
                      static_cast<double>(result.time));
        std::fprintf(
            stderr, "quillibar-sim: %s%s\n", line,
            same ? "" : (std::string(", ") + game::AttemptResult::OutcomeName(result.outcome)).c_str());
        // Takes precedence over a failed save: a kept run that does not reproduce gives 3 even
        // when status 1 would apply as well.
        if (!same) return 3;
    }
    return saveFailed ? 1 : 0;
}
