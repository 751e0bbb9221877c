#pragma once

#include <ostream>
#include <span>
#include <string>

namespace game {

/// The commands of the `quillibar-save` tool, which shows, writes and checks progress files:
///
///     quillibar-save dump FILE        prints the progress in FILE as JSON (see ProgressJson)
///     quillibar-save write JSON OUT   writes the progress in the JSON file as the progress file OUT
///     quillibar-save check FILE       exits 0 when the game can read FILE, else says why
///
/// Exit status: 0 done, 1 a file could not be read, refused or written (one line on `err`),
/// 2 bad arguments (one line on `err`). A refused JSON writes nothing; OUT is replaced atomically.
class SaveFileTool {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;

    /// Runs one command; `arguments` excludes the program name.
    static int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
};

}  // namespace game
