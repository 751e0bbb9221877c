// Cold start to the first drawn frame: the game, started on a fresh data folder, against a bare SDL
// window with an OpenGL 3.3 context that clears and presents once. Both say in their log when
// their first frame went to the screen, on the system's monotonic clock ("[Startup] first frame
// ... (steady clock S s)"); a start lasts from spawning the program to that moment, the median of
// several starts each. The game then saves a picture of its second frame and quits (a picture of
// the first would be written before that frame is shown); the time to the program's exit is
// reported beside, as are the game's own pieces of its start, as it logs them. Needs a display
// (run it under Xvfb otherwise).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Start {
    double toFirstFrame = 0;               // seconds from the spawn to the first frame on the screen
    double toExit = 0;                     // seconds from the spawn to the program's exit
    double afterMain = 0;                  // seconds of the first of those spent after `main` started
    std::map<std::string, double> pieces;  // milliseconds, as the game logs them
};

// The numbers of the program's "[Startup]" line: "first frame M ms after main (steady clock S s):
// piece N, piece N, ...".
bool ReadStartupLine(const std::string& logFile, double& clockSeconds, Start& start) {
    std::ifstream in(logFile);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find("[Startup] first frame ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 22));
        std::string unit, after, main, steady, clock;
        double milliseconds = 0;
        char open = 0;
        if (!(words >> milliseconds >> unit >> after >> main >> open >> steady >> clock >> clockSeconds))
            return false;
        start.afterMain = milliseconds / 1000.0;
        const std::size_t colon = line.find("s):", at);
        if (colon == std::string::npos) return true;
        std::istringstream list(line.substr(colon + 3));
        std::string item;
        while (std::getline(list, item, ',')) {
            const std::size_t space = item.find_last_of(' ');
            if (space == std::string::npos) continue;
            std::string name = item.substr(0, space);
            name.erase(0, name.find_first_not_of(' '));
            std::replace(name.begin(), name.end(), ' ', '_');
            start.pieces[name] += std::atof(item.c_str() + space + 1);
        }
        return true;
    }
    return false;
}

// One start of the program, its standard error going to `logFile`; nothing when it failed or did
// not say when its first frame was shown.
std::optional<Start> TimeStart(const std::vector<std::string>& arguments, const std::string& logFile) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const auto spawnedAt = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(child, &status, 0);
    Start start;
    start.toExit = std::chrono::duration<double>(std::chrono::steady_clock::now() - spawnedAt).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    double shownAt = 0;
    if (!ReadStartupLine(logFile, shownAt, start)) return std::nullopt;
    start.toFirstFrame = shownAt - std::chrono::duration<double>(spawnedAt.time_since_epoch()).count();
    return start;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillibar-cold-start-" + std::to_string(getpid()));
    const std::string game = std::string(QUILLIBAR_BINARY_DIR) + "/app/quillibar/quillibar";
    const std::string bare = std::string(QUILLIBAR_BINARY_DIR) + "/tests/bench/bare_window";
    constexpr int kStarts = 11;
    std::vector<Start> games, bares;
    for (auto _ : state) {
        for (int i = 0; i < kStarts; ++i) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder / "data");
            const std::optional<Start> g = TimeStart(
                {game, "--data-dir", (folder / "data").string(), "--windowed", "--screen", "1280x720",
                 "--screenshot", (folder / "game.png").string(), "--screenshot-frame", "1"},
                (folder / "game.log").string());
            const std::optional<Start> b =
                TimeStart({bare, (folder / "bare.png").string()}, (folder / "bare.log").string());
            if (!g || !b) {
                state.SkipWithError(!g ? "the game did not start" : "the bare window did not start");
                std::filesystem::remove_all(folder);
                return;
            }
            games.push_back(*g);
            bares.push_back(*b);
        }
    }
    std::filesystem::remove_all(folder);
    auto median = [](const std::vector<Start>& starts, auto field) {
        std::vector<double> values;
        for (const Start& start : starts) values.push_back(field(start));
        return Median(values);
    };
    const double g = median(games, [](const Start& s) { return s.toFirstFrame; });
    const double b = median(bares, [](const Start& s) { return s.toFirstFrame; });
    const double gExit = median(games, [](const Start& s) { return s.toExit; });
    const double bExit = median(bares, [](const Start& s) { return s.toExit; });
    state.counters["game_s"] = g;
    state.counters["bare_window_s"] = b;
    state.counters["ratio"] = g / b;
    state.counters["game_exit_s"] = gExit;
    state.counters["bare_window_exit_s"] = bExit;
    // What each program spends before its `main` (loading its libraries, static set-up), and the
    // game in each piece after it, each the median over the starts.
    state.counters["ms_before_main"] =
        1000.0 * median(games, [](const Start& s) { return s.toFirstFrame - s.afterMain; });
    state.counters["bare_window_ms_before_main"] =
        1000.0 * median(bares, [](const Start& s) { return s.toFirstFrame - s.afterMain; });
    for (const auto& [name, unused] : games.front().pieces)
        state.counters["ms_" + name] = median(games, [&name](const Start& s) {
            const auto it = s.pieces.find(name);
            return it == s.pieces.end() ? 0.0 : it->second;
        });
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
