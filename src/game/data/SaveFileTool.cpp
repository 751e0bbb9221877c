/*
 * Runs the save tool's dump, write and check commands as functions that return an exit status and
 * report failures on the error stream. Run parses the arguments and hands over to one of them.
 * Dump and check read progress files through SerializationHelpers, so they accept what its reader
 * accepts. Write goes the other way, from JSON through records to bytes, and tests those bytes
 * before touching the output path.
 */
#include "game/data/SaveFileTool.h"

#include "game/data/ProgressJson.h"
#include "game/data/ProgressSerializer.h"
#include "game/data/SerializationHelpers.h"
#include "platform/cli/CommandLine.h"
#include "platform/storage/AtomicFile.h"

namespace game {

namespace {

constexpr const char* kProgram = "quillibar-save: ";

// The records in a progress file, or none with one line on `err` saying why.
std::optional<GameDynamicData> ReadProgressFile(const std::string& path, std::ostream& err) {
    SerializationHelpers::FileReadResult read = SerializationHelpers::ReadFile(path);
    if (read.data) return std::move(read.data);
    if (!read.fileExists)
        err << kProgram << path << ": no such file\n";
    else
        err << kProgram << path << ": not a readable progress file: " << read.error << "\n";
    return std::nullopt;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<GameDynamicData> data = ReadProgressFile(path, err);
    if (!data) return SaveFileTool::kExitFailed;
    out << ProgressJson::ToJson(*data) << "\n";
    return SaveFileTool::kExitOk;
}

int Write(const std::string& jsonPath, const std::string& outPath, std::ostream& err) {
    std::string readError;
    const std::optional<std::vector<uint8_t>> text = platform::AtomicFile::Read(jsonPath, &readError);
    if (!text) {
        // An empty readError means the file does not exist; other read failures bring their own
        // text.
        err << kProgram << jsonPath << ": " << (readError.empty() ? "no such file" : readError) << "\n";
        return SaveFileTool::kExitFailed;
    }
    std::string error;
    const std::optional<GameDynamicData> data = ProgressJson::FromJson(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), error);
    if (!data) {
        err << kProgram << jsonPath << ": " << error << "; nothing written\n";
        return SaveFileTool::kExitFailed;
    }
    // The bytes are decoded again below because the JSON rules are wider than the reader's: a
    // currentPlayerNum of 1000 is a whole number of 0 or more, but the reader stops at 999. The
    // output file is therefore written only with bytes that load.
    const std::vector<uint8_t> bytes = ProgressSerializer::Serialize(*data);
    // Only what the game will read back goes to disk.
    if (!SerializationHelpers::DeserializeData(bytes)) {
        err << kProgram << jsonPath << ": the game would not read these records; nothing written\n";
        return SaveFileTool::kExitFailed;
    }
    const platform::AtomicFile::Result written = platform::AtomicFile::Write(outPath, bytes);
    if (!written.ok) {
        err << kProgram << outPath << ": " << written.error << "\n";
        return SaveFileTool::kExitFailed;
    }
    return SaveFileTool::kExitOk;
}

int Check(const std::string& path, std::ostream& err) {
    // The records are dropped; on failure ReadProgressFile has already written the reason.
    return ReadProgressFile(path, err) ? SaveFileTool::kExitOk : SaveFileTool::kExitFailed;
}

}  // namespace

int SaveFileTool::Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    platform::CommandLine line(
        "quillibar-save", "Shows, writes and checks the game's progress files.",
        "Exit status: 0 done, 1 a file could not be read, refused or written, 2 bad arguments.");
    CLI::App& o = line.Options();
    // Zero commands pass the parser, so that case gets its own message at the end of Run.
    o.require_subcommand(0, 1);
    // The options fill these strings during Parse. The dump and check commands can share one of
    // them because at most one command is accepted.
    std::string file, json, outFile;
    CLI::App* dump = o.add_subcommand("dump", "print the progress file FILE as JSON");
    dump->add_option("FILE", file, "a progress file")->required();
    CLI::App* write =
        o.add_subcommand("write", "write the progress in the JSON file JSON to the progress file OUT");
    write->add_option("JSON", json, "the progress as quillibar-save dump prints it")->required();
    write->add_option("OUT", outFile, "the progress file to write (replaced atomically)")->required();
    CLI::App* check =
        o.add_subcommand("check", "exit 0 when FILE is a readable progress file; otherwise say why");
    check->add_option("FILE", file, "a progress file")->required();

    std::vector<std::string> words(arguments.begin(), arguments.end());
    // Only a lone "help" is rewritten; in "dump help" the word stays a file name.
    if (words.size() == 1 && words[0] == "help") words[0] = "--help";
    // A status from Parse ends the run before a command starts.
    if (auto exit = line.Parse(std::move(words), out, err)) return *exit;
    if (dump->parsed()) return Dump(file, out, err);
    if (write->parsed()) return Write(json, outFile, err);
    if (check->parsed()) return Check(file, err);
    return line.Refuse("no command given (dump, write or check)");
}

}  // namespace game
