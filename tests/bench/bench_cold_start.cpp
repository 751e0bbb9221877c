// Cold start to the first drawn frame: the game, started on a fresh data folder with a
// screenshot of frame 0 (it quits once the picture is saved), against a bare SDL window with an
// OpenGL 3.3 context that clears, presents and saves its picture the same way. Both are timed
// from the start of the process to its exit, the median of several starts each. Needs a display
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
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from spawning the program to its exit; negative when it failed.
double TimeRun(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> values) {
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
    constexpr int kStarts = 7;
    std::vector<double> gameSeconds, bareSeconds;
    for (auto _ : state) {
        for (int i = 0; i < kStarts; ++i) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            const double g =
                TimeRun({game, "--data-dir", folder.string(), "--windowed", "--screen", "1280x720",
                         "--screenshot", (folder / "game.png").string(), "--screenshot-frame", "0"});
            const double b = TimeRun({bare, (folder / "bare.png").string()});
            if (g < 0 || b < 0) {
                state.SkipWithError(g < 0 ? "the game did not start" : "the bare window did not start");
                std::filesystem::remove_all(folder);
                return;
            }
            gameSeconds.push_back(g);
            bareSeconds.push_back(b);
        }
    }
    std::filesystem::remove_all(folder);
    const double g = Median(gameSeconds), b = Median(bareSeconds);
    state.counters["game_s"] = g;
    state.counters["bare_window_s"] = b;
    state.counters["ratio"] = g / b;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
