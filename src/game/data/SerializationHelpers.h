#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameDynamicData.h"

namespace game {

/// Stores the progress records as their MS-NRBF stream: in a file, as bytes (the cloud payload)
/// or as Base64 text in the stored settings. Nothing here throws; failures are logged where noted
/// and give nothing. Reading refuses a stream whose current player number is negative or above
/// 999; a number past the stored player array is read, and the array grows at the first lookup.
class SerializationHelpers {
public:
    /// What reading a file found: the records, or whether a file was there and why it could not
    /// be read (a missing file has `fileExists` false and an empty `error`).
    struct FileReadResult {
        std::optional<GameDynamicData> data;
        bool fileExists = false;
        std::string error;
    };

    /// Replaces the file at `path` with the stream of `data`. The new bytes go to a temporary file
    /// that is renamed over the old one, so a crash or a full disk leaves the previous file whole.
    /// A failure is logged as "Caught serialization exception! " and the reason; returns whether
    /// the file was written.
    static bool SerializeObjectToFile(const std::string& path, const GameDynamicData& data);
    /// As `SerializeObjectToFile`, but only the stream is made here: the file is replaced by the
    /// application's background writer, so the caller never waits on the disk. Returns false
    /// (logged as above) when the stream could not be made; a failed write is reported later by
    /// the writer, on the main thread, and leaves the previous file whole.
    static bool SerializeObjectToFileInBackground(const std::string& path, const GameDynamicData& data);
    /// The records in the file at `path`; none when it is missing or cannot be read as progress.
    /// A write of `path` still queued on the application's background writer is finished first.
    static std::optional<GameDynamicData> DeserializeDataFromFile(const std::string& path);
    /// As `DeserializeDataFromFile`, telling a missing file from an unreadable one.
    static FileReadResult ReadFile(const std::string& path);

    /// The stream as bytes; none (logged as "Caught serialization exception!" and the reason)
    /// when it cannot be made.
    static std::optional<std::vector<uint8_t>> SerializeObject(const GameDynamicData& data);
    /// The records in `bytes`; none when they are no progress stream.
    static std::optional<GameDynamicData> DeserializeData(std::span<const uint8_t> bytes);

    /// Stores the stream, Base64-encoded, under `key` in the stored settings (kept in memory until
    /// the stored settings are saved).
    static void SerializeObjectToStoredSettings(std::string_view key, const GameDynamicData& data);
    /// The records stored under `key`; none when the key is absent or its text is no Base64 of a
    /// progress stream.
    static std::optional<GameDynamicData> DeserializeDataFromStoredSettings(std::string_view key);
};

}  // namespace game
