// quillibar-sim: plays one attempt of a level headless and prints its result as JSON.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"
#include "scenes/AttemptRunner.h"

namespace {

constexpr const char* kUsage =
    "usage: quillibar-sim (--level FILE | --world W --level-num L) [--replay FILE] [--seconds S]\n"
    "                     [--seed N] [--data-dir DIR] [--record FILE] [--screen WxH]\n"
    "Plays one attempt headless and prints its result as one JSON object.\n";

struct Arguments {
    std::optional<std::string> levelFile;
    std::optional<int> world, levelNum;
    std::optional<std::string> replayFile, dataDir, recordFile;
    std::optional<uint32_t> seed;
    float seconds = 300.0f;
    int screenWidth = 1920, screenHeight = 1080;
};

int Refuse(const std::string& message) {
    std::fprintf(stderr, "quillibar-sim: %s\n", message.c_str());
    return 2;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, float& value) {
    char* end = nullptr;
    std::string copy(text);
    value = std::strtof(copy.c_str(), &end);
    return end && *end == '\0' && !copy.empty() && value > 0.0f;
}

std::optional<std::string> ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") return std::string("help");
        if (i + 1 >= argc) return "missing value after " + std::string(flag);
        std::string_view value = argv[++i];
        if (flag == "--level") {
            args.levelFile = std::string(value);
        } else if (flag == "--world") {
            int w;
            if (!ParseNumber(value, w) || w < 0)
                return "--world takes a world number, not " + std::string(value);
            args.world = w;
        } else if (flag == "--level-num") {
            int l;
            if (!ParseNumber(value, l) || l < 0)
                return "--level-num takes a level number, not " + std::string(value);
            args.levelNum = l;
        } else if (flag == "--replay") {
            args.replayFile = std::string(value);
        } else if (flag == "--seconds") {
            if (!ParseSeconds(value, args.seconds))
                return "--seconds takes a positive number, not " + std::string(value);
        } else if (flag == "--seed") {
            uint32_t seed;
            if (!ParseNumber(value, seed)) return "--seed takes a whole number, not " + std::string(value);
            args.seed = seed;
        } else if (flag == "--data-dir") {
            args.dataDir = std::string(value);
        } else if (flag == "--record") {
            args.recordFile = std::string(value);
        } else if (flag == "--screen") {
            std::size_t x = value.find('x');
            if (x == std::string_view::npos || !ParseNumber(value.substr(0, x), args.screenWidth) ||
                !ParseNumber(value.substr(x + 1), args.screenHeight) || args.screenWidth <= 0 ||
                args.screenHeight <= 0)
                return "--screen takes WIDTHxHEIGHT in pixels, not " + std::string(value);
        } else {
            return "unknown option " + std::string(flag);
        }
    }
    if (args.levelFile && (args.world || args.levelNum))
        return "give either --level or --world with --level-num";
    if (!args.levelFile && !(args.world && args.levelNum))
        return "give --level FILE or --world W --level-num L";
    return std::nullopt;
}

// A fresh folder for a run that has no data folder of its own, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillibar-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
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
    if (auto problem = ParseArguments(argc, argv, args)) {
        if (*problem == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fputs(kUsage, stderr);
        return Refuse(*problem);
    }

    std::optional<game::LevelDescription> level;
    if (args.levelFile) {
        game::LevelFileReader::Result read = game::LevelFileReader::ReadFile(*args.levelFile);
        if (!read.level) return Refuse(read.error);
        for (const std::string& warning : read.warnings)
            std::fprintf(stderr, "quillibar-sim: warning: %s\n", warning.c_str());
        level = std::move(read.level);
    }
    game::Replay replay;
    if (args.replayFile) {
        game::Replay::ParseResult parsed = game::Replay::ReadFile(*args.replayFile);
        if (!parsed.replay) return Refuse(parsed.error);
        replay = std::move(*parsed.replay);
    }

    TemporaryFolder temporary;
    game::AttemptRunner::Options options;
    options.dataDir = args.dataDir ? *args.dataDir : temporary.Path();
    if (options.dataDir.empty()) return Refuse("no temporary folder could be made");
    std::error_code folderError;
    std::filesystem::create_directories(options.dataDir, folderError);
    if (folderError)
        return Refuse("cannot use the data folder " + options.dataDir + ": " + folderError.message());
    options.seed = args.seed ? *args.seed : replay.seed;
    options.maxSeconds = args.seconds;
    options.screenWidth = args.screenWidth;
    options.screenHeight = args.screenHeight;

    std::optional<game::AttemptRunner> runner;
    if (level)
        runner.emplace(options, std::move(*level));
    else
        runner.emplace(options, *args.world, *args.levelNum);
    if (!runner->Begin()) return Refuse(runner->Error());
    runner->Play(replay);
    game::AttemptResult result = runner->Run();
    std::printf("%s\n", result.ToJson().c_str());

    if (args.recordFile) {
        game::Replay recorded = replay;
        std::erase_if(recorded.entries,
                      [&](const game::Replay::Entry& e) { return e.frame > result.frames; });
        recorded.seed = options.seed;
        recorded.hasSeed = true;
        std::ofstream out(*args.recordFile, std::ios::binary | std::ios::trunc);
        out << recorded.ToText();
        if (!out) return Refuse("cannot write the replay " + *args.recordFile);
    }
    return 0;
}
