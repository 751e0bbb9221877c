#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelDescription.h"

namespace game {

/// Reads level files (format 1). A file that does not parse, names an unknown type or value,
/// lacks a required field or holds a value out of range is refused with one error line naming
/// the file, the entry and the field; nothing half-read is returned. Pieces of different tags
/// that touch are allowed but warned about, one line naming both entries.
class LevelFileReader {
public:
    static constexpr int kFormat = 1;
    static constexpr float kMaxCoordinate = 100000.0f;

    struct Result {
        std::optional<LevelDescription> level;
        std::string error;
        std::vector<std::string> warnings;
    };

    /// Reads the file at `path`; its name (without folders) stands in the messages.
    static Result ReadFile(const std::string& path);
    /// Reads level text; `fileName` stands in the messages.
    static Result ReadText(std::string_view text, const std::string& fileName);
    /// The 64-bit FNV-1a hash of a level file's bytes.
    static uint64_t LevelFileHash(std::string_view text);
};

}  // namespace game
