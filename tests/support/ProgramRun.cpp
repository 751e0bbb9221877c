/*
 * Starts a child program with posix_spawn, its output and errors redirected to temporary files,
 * and collects what it wrote and how it ended. The constructor prepares the environment and
 * arguments and spawns; Running, Kill and Wait then share _status, which is set once the child has
 * been reaped and tells the others to leave the pid alone. The destructor ends a child that is
 * still unreaped and removes both files, so output must be read while the object lives.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string OutputPath(const char* stream) {
    static std::atomic<int> counter{0};
    // The process id keeps test processes apart and the counter keeps files within one process
    // apart: the first program of process 4321 gets quillibar-program-4321-0.out and
    // quillibar-program-4321-1.err.
    return (std::filesystem::temp_directory_path() / ("quillibar-program-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(counter++) + "." + stream))
        .string();
}

}  // namespace

// Counts newlines, so a last line without one is left out here, though MessageLines does count it.
int ProgramResult::ErrLines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }

int ProgramResult::MessageLines() const {
    int lines = 0;
    std::istringstream in(err);
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // Empty lines count as messages: "info: a", an empty line and "boom" give 2.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("info: ", 0) != 0 && line.rfind("warning: ", 0) != 0 && line.rfind("error: ", 0) != 0)
            ++lines;
    return lines;
}

RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                               const ProgramEnvironment& environment)
    : _outFile(OutputPath("out")), _errFile(OutputPath("err")) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        // Drops every inherited variable that `environment` names, whether to replace or remove
        // it; the loop below adds back only those with a value, so no name appears twice.
        if (!environment.contains(name)) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (value) variables.push_back(name + "=" + *value);
    // These arrays point into the strings of `variables` and `words`, so both vectors must be
    // complete before the pointers are taken and stay untouched until posix_spawn returns.
    std::vector<char*> envp, argv;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // By convention the first argument is the program itself.
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // posix_spawn returns an error number on failure and may leave the pid unspecified, so -1 is
    // stored to mark a program that never started.
    if (posix_spawn(&_pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

RunningProgram::~RunningProgram() {
    // Once _status is set the child has been reaped and the system may give its pid to another
    // process, which a signal would then hit.
    if (_pid > 0 && !_status) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(_outFile, ignored);
    std::filesystem::remove(_errFile, ignored);
}

bool RunningProgram::Running() {
    if (_pid <= 0 || _status) return false;
    int raw = 0;
    // With WNOHANG, waitpid returns 0 while the child runs. The call that sees it end also reaps
    // it, so the status has to be kept: it cannot be asked for twice.
    if (waitpid(_pid, &raw, WNOHANG) != _pid) return true;
    _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return false;
}

void RunningProgram::Kill() {
    if (_pid <= 0 || _status) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _status = -1;
}

ProgramResult RunningProgram::Wait(double timeoutSeconds) {
    ProgramResult result;
    if (_pid <= 0) {
        result.err = "the program could not be started";
        return result;
    }
    if (timeoutSeconds > 0.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        // waitpid has no time limit of its own, so the child is polled every 5 ms.
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asks once more, so that a program that ended right at the limit keeps its own status.
        // Kill sets _status, which skips the blocking wait below.
        if (Running()) Kill();
    }
    if (!_status) {
        int raw = 0;
        waitpid(_pid, &raw, 0);
        _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    result.status = *_status;
    // Read only after the child has ended, when it can write no more to the files itself.
    result.out = ReadWhole(_outFile);
    result.err = ReadWhole(_errFile);
    return result;
}

std::string RunningProgram::OutputSoFar() const { return ReadWhole(_outFile); }

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const ProgramEnvironment& environment, double timeoutSeconds) {
    RunningProgram program(path, arguments, environment);
    return program.Wait(timeoutSeconds);
}

}  // namespace testsupport
