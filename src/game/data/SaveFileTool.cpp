#include "game/data/SaveFileTool.h"

#include "game/data/ProgressJson.h"
#include "game/data/ProgressSerializer.h"
#include "game/data/SerializationHelpers.h"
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
    return ReadProgressFile(path, err) ? SaveFileTool::kExitOk : SaveFileTool::kExitFailed;
}

}  // namespace

void SaveFileTool::PrintUsage(std::ostream& stream) {
    stream << "usage: quillibar-save dump FILE\n"
              "       quillibar-save write JSON OUT\n"
              "       quillibar-save check FILE\n"
              "\n"
              "  dump   print the progress file FILE as JSON\n"
              "  write  write the progress in the JSON file JSON to the progress file OUT\n"
              "  check  exit 0 when FILE is a readable progress file; otherwise say why and exit 1\n";
}

int SaveFileTool::Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const std::string command = arguments.empty() ? std::string() : arguments[0];
    if ((command == "help" || command == "--help" || command == "-h") && arguments.size() == 1) {
        PrintUsage(out);
        return kExitOk;
    }
    if (command == "dump" && arguments.size() == 2) return Dump(arguments[1], out, err);
    if (command == "write" && arguments.size() == 3) return Write(arguments[1], arguments[2], err);
    if (command == "check" && arguments.size() == 2) return Check(arguments[1], err);
    if (arguments.empty())
        err << kProgram << "no command given\n";
    else if (command != "dump" && command != "write" && command != "check")
        err << kProgram << "unknown command '" << command << "'\n";
    else
        err << kProgram << "wrong number of arguments for '" << command << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace game
