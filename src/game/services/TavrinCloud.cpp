/*
 * Saves, loads, lists and deletes named byte slots through one chosen implementation, such as the
 * device games service or local files. A facade call checks that an implementation is set and
 * idle, passes through TavrinSocial::GuardedRun, checks again, sets the busy mark and hands over
 * to the implementation, whose callback clears the mark and reports to the caller. Events, play
 * time and the busy mark live in one state per application. Initialize has to come before the
 * first operation, or that operation fails at once.
 */
#include "game/services/TavrinCloud.h"

#include <cstdio>
#include <filesystem>

#include "game/services/TavrinSocial.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

struct CloudState {
    platform::Event<> saveStart, loadStart, deleteStart;
    platform::Event<bool> saveFinish, loadFinish, deleteFinish;
    std::shared_ptr<TavrinCloudImplementation> implementation;
    float totalPlayTime = 0.0f;
    // Set when an operation is handed to the implementation and cleared only in its callback, so
    // an implementation must call back on every path, failures included; otherwise all later
    // operations are refused.
    bool isBusy = false;
};

CloudState& State() { return platform::Application::Current().Statics<CloudState>(); }
bool IsReady() { return State().implementation && !State().isBusy; }

using platform::SavedGameStatusEnum;

}  // namespace

// --- Games-service slots ---------------------------------------------------------------------

void TavrinCloudGoogleImplementation::SaveGameData(const std::string& filename,
                                                   const std::vector<uint8_t>& bytes,
                                                   std::function<void(bool)> callback) {
    platform::GamesService& service = platform::GamesService::Current();
    if (!service.HasSavedGameClient()) return callback(false);
    // The facade counts seconds and the slot milliseconds: 12.5 s is committed as 12500.
    const int64_t playedMs = static_cast<int64_t>(TavrinCloud::TotalPlayTime() * 1000.0f);
    service.OpenSlot(
        filename, _conflictResolutionStrategy,
        [bytes, playedMs, callback](SavedGameStatusEnum status, platform::SavedGameMetadata slot) {
            if (status != SavedGameStatusEnum::Success) return callback(false);
            platform::GamesService::Current().CommitSlot(
                slot, playedMs, bytes,
                [callback](SavedGameStatusEnum committed, platform::SavedGameMetadata) {
                    callback(committed == SavedGameStatusEnum::Success);
                });
        });
}

// Opens the slot, then reads it with the metadata the opening gave. A failure at either step gives
// none, while a slot read with no content gives empty bytes.
void TavrinCloudGoogleImplementation::LoadGameData(const std::string& filename,
                                                   std::function<void(CloudBytes)> callback) {
    platform::GamesService& service = platform::GamesService::Current();
    if (!service.HasSavedGameClient()) return callback(std::nullopt);
    service.OpenSlot(
        filename, _conflictResolutionStrategy,
        [callback](SavedGameStatusEnum status, platform::SavedGameMetadata slot) {
            if (status != SavedGameStatusEnum::Success) return callback(std::nullopt);
            platform::GamesService::Current().ReadSlot(
                slot, [callback, slot](SavedGameStatusEnum read, std::vector<uint8_t> bytes) {
                    if (read != SavedGameStatusEnum::Success) return callback(std::nullopt);
                    // Taken over only after a successful read, and before the callback, so the
                    // callback already sees the loaded play time.
                    TavrinCloud::SetTotalPlayTime(static_cast<float>(slot.totalPlayedMs) / 1000.0f);
                    callback(std::move(bytes));
                });
        });
}

// DeleteSlot needs the slot's metadata, so the slot is opened first. The result tells whether that
// opening succeeded.
void TavrinCloudGoogleImplementation::DeleteGameData(const std::string& filename,
                                                     std::function<void(bool)> callback) {
    platform::GamesService& service = platform::GamesService::Current();
    if (!service.HasSavedGameClient()) return callback(false);
    service.OpenSlot(filename, _conflictResolutionStrategy,
                     [callback](SavedGameStatusEnum status, platform::SavedGameMetadata slot) {
                         if (status == SavedGameStatusEnum::Success)
                             platform::GamesService::Current().DeleteSlot(slot);
                         callback(status == SavedGameStatusEnum::Success);
                     });
}

void TavrinCloudGoogleImplementation::FetchAllSaveNames(
    std::function<void(std::vector<std::string>)> callback) {
    platform::GamesService& service = platform::GamesService::Current();
    if (!service.HasSavedGameClient()) return callback({});
    service.FetchAllSlots(
        [callback](SavedGameStatusEnum status, std::vector<platform::SavedGameMetadata> slots) {
            std::vector<std::string> names;
            if (status == SavedGameStatusEnum::Success)
                for (const auto& slot : slots) names.push_back(slot.fileName);
            // A failed fetch gives an empty list, which the caller can't tell from having no
            // slots.
            callback(names);
        });
}

// --- Local files -----------------------------------------------------------------------------

TavrinCloudLocalImplementation::TavrinCloudLocalImplementation() {
    // Constructing this object already replaces the facade's play time, even if Initialize then
    // ignores the object because another came first.
    TavrinCloud::SetTotalPlayTime(platform::StoredSettings::GetFloat(kPlayTimeKey, 0.0f));
}

// Joins the name in unchecked; the save, load and delete methods test it with IsValidSlotName
// before they come here.
std::string TavrinCloudLocalImplementation::SlotPath(const std::string& filename) {
    return platform::DataPaths::PersistentDataPath() + "/" + kFolderName + "/" + filename + ".dat";
}

void TavrinCloudLocalImplementation::SaveGameData(const std::string& filename,
                                                  const std::vector<uint8_t>& bytes,
                                                  std::function<void(bool)> callback) {
    if (!platform::GamesService::IsValidSlotName(filename)) return callback(false);
    std::error_code ec;
    // A folder that already exists is no error, so this can run at every save.
    std::filesystem::create_directories(platform::DataPaths::PersistentDataPath() + "/" + kFolderName, ec);
    if (ec) return callback(false);
    platform::BackgroundWriter::Current().Write(SlotPath(filename), bytes);
    // Reports that the write was handed to the background writer, not that the file is on disk
    // yet.
    callback(true);
}

void TavrinCloudLocalImplementation::LoadGameData(const std::string& filename,
                                                  std::function<void(CloudBytes)> callback) {
    if (!platform::GamesService::IsValidSlotName(filename)) return callback(std::nullopt);
    const std::string path = SlotPath(filename);
    // Comes before the existence test, so that a save still waiting in the background writer is
    // not taken for a missing file.
    platform::BackgroundWriter::FlushBeforeReading(path);
    // A missing file gives empty bytes rather than none: the facade counts that as present and
    // raises loadFinish with true. None is left for invalid names and for reads that give nothing.
    if (!platform::AtomicFile::Exists(path)) return callback(std::vector<uint8_t>{});
    std::string error;
    CloudBytes bytes = platform::AtomicFile::Read(path, &error);
    callback(std::move(bytes));
}

void TavrinCloudLocalImplementation::DeleteGameData(const std::string& filename,
                                                    std::function<void(bool)> callback) {
    if (!platform::GamesService::IsValidSlotName(filename)) return callback(false);
    const std::string path = SlotPath(filename);
    platform::BackgroundWriter::FlushBeforeReading(path);
    // The result is whether there was a file to remove; deleting an absent slot reports false.
    const bool existed = platform::AtomicFile::Exists(path);
    if (existed) platform::BackgroundWriter::Current().Remove(path);
    callback(existed);
}

void TavrinCloudLocalImplementation::FetchAllSaveNames(
    std::function<void(std::vector<std::string>)> callback) {
    platform::Log::Warning("Method not available for local save games.");
    callback({});
}

// --- The facade ------------------------------------------------------------------------------

namespace TavrinCloud {

platform::Event<>& GameDataSaveStart() { return State().saveStart; }
platform::Event<>& GameDataLoadStart() { return State().loadStart; }
platform::Event<>& GameDataDeleteStart() { return State().deleteStart; }
platform::Event<bool>& GameDataSaveFinish() { return State().saveFinish; }
platform::Event<bool>& GameDataLoadFinish() { return State().loadFinish; }
platform::Event<bool>& GameDataDeleteFinish() { return State().deleteFinish; }

void Initialize(std::shared_ptr<TavrinCloudImplementation> implementation) {
    // A null pointer leaves the place free, so a later call can still set the implementation.
    if (!State().implementation) State().implementation = std::move(implementation);
}

bool IsBusy() { return State().isBusy; }
float TotalPlayTime() { return State().totalPlayTime; }
void SetTotalPlayTime(float seconds) { State().totalPlayTime = seconds; }

// The callback may be empty, so it is tested before each call. Calls refused here or by GuardedRun
// get false and raise neither event; once the implementation has been called, both the callback
// and saveFinish tell its result.
void SaveData(const std::string& filename, std::vector<uint8_t> bytes, std::function<void(bool)> callback) {
    if (!IsReady() || bytes.empty()) {
        if (callback) callback(false);
        return;
    }
    TavrinSocial::GuardedRun(
        [filename, bytes, callback] {
            // Busy again by the time a sign-in finished: fail like any busy call.
            if (!IsReady()) {
                if (callback) callback(false);
                return;
            }
            CloudState& state = State();
            state.saveStart.Invoke();
            state.isBusy = true;
            state.implementation->SaveGameData(filename, bytes, [callback](bool ok) {
                // Cleared before the callback so that the callback can start the next operation.
                // In that case saveFinish for this save can come after the next operation has
                // begun.
                State().isBusy = false;
                if (callback) callback(ok);
                State().saveFinish.Invoke(ok);
            });
        },
        [callback] {
            if (callback) callback(false);
        });
}

void SaveData(const std::string& filename, const std::string& text, std::function<void(bool)> callback) {
    // The characters are copied byte for byte without conversion; empty text becomes empty bytes
    // and fails like them.
    SaveData(filename, std::vector<uint8_t>(text.begin(), text.end()), std::move(callback));
}

void LoadGameDataAsBytes(const std::string& filename, std::function<void(CloudBytes)> callback) {
    if (!IsReady()) {
        if (callback) callback(std::nullopt);
        return;
    }
    TavrinSocial::GuardedRun(
        [filename, callback] {
            if (!IsReady()) {
                if (callback) callback(std::nullopt);
                return;
            }
            CloudState& state = State();
            // Set before the start event, so a listener that calls the facade from it is refused
            // instead of starting a second operation.
            state.isBusy = true;
            state.loadStart.Invoke();
            state.implementation->LoadGameData(filename, [callback](CloudBytes bytes) {
                State().isBusy = false;
                // Noted before the bytes are moved to the callback. Empty bytes still count as
                // present; only none makes loadFinish report false.
                const bool present = bytes.has_value();
                if (callback) callback(std::move(bytes));
                State().loadFinish.Invoke(present);
            });
        },
        [callback] {
            if (callback) callback(std::nullopt);
        });
}

// Raises no events, but takes the busy mark like the others, so a save during the listing fails.
// Refusal and failure both give an empty list.
void GetGameDataFilenames(std::function<void(std::vector<std::string>)> callback) {
    if (!IsReady()) {
        if (callback) callback({});
        return;
    }
    TavrinSocial::GuardedRun(
        [callback] {
            if (!IsReady()) {
                if (callback) callback({});
                return;
            }
            State().isBusy = true;
            State().implementation->FetchAllSaveNames([callback](std::vector<std::string> names) {
                State().isBusy = false;
                if (callback) callback(std::move(names));
            });
        },
        [callback] {
            if (callback) callback({});
        });
}

void DeleteGameData(const std::string& filename, std::function<void(bool)> callback) {
    if (!IsReady()) {
        if (callback) callback(false);
        return;
    }
    TavrinSocial::GuardedRun(
        [filename, callback] {
            if (!IsReady()) {
                if (callback) callback(false);
                return;
            }
            CloudState& state = State();
            state.deleteStart.Invoke();
            state.isBusy = true;
            // The same order as in saving: busy cleared, callback, then the finish event, so
            // deletions can be chained from their callbacks.
            state.implementation->DeleteGameData(filename, [callback](bool ok) {
                State().isBusy = false;
                if (callback) callback(ok);
                State().deleteFinish.Invoke(ok);
            });
        },
        [callback] {
            if (callback) callback(false);
        });
}

// Divides by 1024 until the value is below 1024 or the unit is TB: 1536 becomes 1.5 after one step
// and gives "1.50KB", while 2048 TB stays "2048.00TB". Zero is handled apart, as it would
// otherwise read "0.00B".
std::string GetFileSizeString(float length) {
    if (length == 0.0f) return "0B";
    static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
    int unit = 0;
    while (length >= 1024.0f && unit < 4) {
        length *= 1.0f / 1024.0f;
        ++unit;
    }
    // Room enough for the largest float, which has 27 digits before the point when counted in TB.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(length), kUnits[unit]);
    return text;
}

}  // namespace TavrinCloud

}  // namespace game
