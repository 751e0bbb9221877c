#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// What a finished program left: its exit status (-1 when a signal ended it) and its output.
struct ProgramResult {
    int status = -1;
    std::string out, err;
    /// Lines written to standard error.
    int ErrLines() const;
    /// Lines of standard error besides those of the game's log ("info: ", "warning: ", "error: ").
    int MessageLines() const;
};

/// Environment changes for a child: a value sets the variable, none removes it.
using ProgramEnvironment = std::map<std::string, std::optional<std::string>>;

/// A program started with its own arguments (no shell), its standard output and error going to
/// files that `Wait` reads back.
class RunningProgram {
public:
    RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const ProgramEnvironment& environment = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    /// Waits for the program to end; after `timeoutSeconds` (when above 0) it is killed and the
    /// status reads -1.
    ProgramResult Wait(double timeoutSeconds = 0.0);
    /// Ends the program at once (SIGKILL) and waits for it.
    void Kill();
    /// True while the program runs.
    bool Running();
    /// What it has written to standard output so far.
    std::string OutputSoFar() const;

private:
    pid_t _pid = -1;
    std::string _outFile, _errFile;
    std::optional<int> _status;
};

/// Runs a program to its end.
ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const ProgramEnvironment& environment = {}, double timeoutSeconds = 0.0);

}  // namespace testsupport
