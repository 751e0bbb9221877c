#include "game/data/SerializationHelpers.h"

#include <exception>

#include "game/data/ProgressSerializer.h"
#include "platform/core/Log.h"
#include "platform/serial/Base64.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

// The stream of `data`, or the reason it could not be made (the serializer itself does not fail,
// but building a large stream can run out of memory).
std::optional<std::vector<uint8_t>> TrySerialize(const GameDynamicData& data, std::string& error) {
    try {
        return ProgressSerializer::Serialize(data);
    } catch (const std::exception& exception) {
        error = exception.what();
        return std::nullopt;
    }
}

// Current player numbers from 0 up to this one are read (the player array grows to hold the
// number at its first lookup); larger ones are taken as damage, not as a real player.
constexpr int kMaxCurrentPlayerNum = 999;

// The records of a stream, or why they are not usable progress. A negative current player number
// would fail on the first lookup and an absurd one would grow the player array without bound, so
// either counts as unreadable.
platform::SerialResult<GameDynamicData> ReadRecords(std::span<const uint8_t> bytes) {
    platform::SerialResult<GameDynamicData> records = ProgressSerializer::Deserialize(bytes);
    if (!records) return records;
    const int num = records.Value().CurrentPlayerNum();
    if (num < 0 || num > kMaxCurrentPlayerNum)
        return platform::SerialResult<GameDynamicData>::Failure("the current player number " +
                                                                std::to_string(num) + " is outside 0 to " +
                                                                std::to_string(kMaxCurrentPlayerNum));
    return records;
}

}  // namespace

bool SerializationHelpers::SerializeObjectToFile(const std::string& path, const GameDynamicData& data) {
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = TrySerialize(data, error);
    if (!bytes) {
        platform::Log::Error("Caught serialization exception! " + error);
        return false;
    }
    const platform::AtomicFile::Result written = platform::AtomicFile::Write(path, *bytes);
    if (!written.ok) {
        platform::Log::Error("Caught serialization exception! " + written.error);
        return false;
    }
    return true;
}

bool SerializationHelpers::SerializeObjectToFileInBackground(const std::string& path,
                                                             const GameDynamicData& data) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = TrySerialize(data, error);
    if (!bytes) {
        platform::Log::Error("Caught serialization exception! " + error);
        return false;
    }
    platform::BackgroundWriter::Current().Write(path, std::move(*bytes));
    return true;
}

std::optional<GameDynamicData> SerializationHelpers::DeserializeDataFromFile(const std::string& path) {
    return ReadFile(path).data;
}

SerializationHelpers::FileReadResult SerializationHelpers::ReadFile(const std::string& path) {
    FileReadResult result;
    platform::BackgroundWriter::FlushBeforeReading(path);
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = platform::AtomicFile::Read(path, &error);
    if (!bytes) {
        // A missing file gives no error text; any other failure leaves a file we could not read.
        result.fileExists = !error.empty() || platform::AtomicFile::Exists(path);
        result.error = error.empty() && result.fileExists ? "could not be read" : error;
        return result;
    }
    result.fileExists = true;
    platform::SerialResult<GameDynamicData> records = ReadRecords(*bytes);
    if (!records) {
        result.error = records.Error();
        return result;
    }
    result.data = std::move(records).Value();
    return result;
}

std::optional<std::vector<uint8_t>> SerializationHelpers::SerializeObject(const GameDynamicData& data) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = TrySerialize(data, error);
    if (!bytes) platform::Log::Error("Caught serialization exception!" + error);
    return bytes;
}

std::optional<GameDynamicData> SerializationHelpers::DeserializeData(std::span<const uint8_t> bytes) {
    platform::SerialResult<GameDynamicData> records = ReadRecords(bytes);
    if (!records) return std::nullopt;
    return std::move(records).Value();
}

void SerializationHelpers::SerializeObjectToStoredSettings(std::string_view key,
                                                           const GameDynamicData& data) {
    if (const std::optional<std::vector<uint8_t>> bytes = SerializeObject(data))
        platform::StoredSettings::SetString(key, platform::Base64::Encode(*bytes));
}

std::optional<GameDynamicData> SerializationHelpers::DeserializeDataFromStoredSettings(std::string_view key) {
    if (!platform::StoredSettings::HasKey(key)) return std::nullopt;
    const platform::SerialResult<std::vector<uint8_t>> bytes =
        platform::Base64::Decode(platform::StoredSettings::GetString(key));
    if (!bytes) return std::nullopt;
    return DeserializeData(bytes.Value());
}

}  // namespace game
