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

// The records of a stream, or why they are not usable progress. A root whose current player
// number cannot index its players would fail on the first lookup, so it counts as unreadable.
platform::SerialResult<GameDynamicData> ReadRecords(std::span<const uint8_t> bytes) {
    platform::SerialResult<GameDynamicData> records = ProgressSerializer::Deserialize(bytes);
    if (!records) return records;
    const GameDynamicData& data = records.Value();
    const int num = data.CurrentPlayerNum();
    const std::size_t players = data.PlayersArray() ? data.PlayersArray()->size() : 0;
    if (num < 0 || (num > 0 && static_cast<std::size_t>(num) >= players))
        return platform::SerialResult<GameDynamicData>::Failure("the current player number " +
                                                                std::to_string(num) + " names no player");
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
