/*
 * Keeps an application's settings in one in-memory map and mirrors it to a JSON file. The first
 * access goes through Loaded, which reads the file and subscribes to the writer's and the
 * application's events; later reads and changes touch only the map. A change sets dirty, and the
 * next collect event, Save or quit hands the whole map to BackgroundWriter as one text. The
 * destructor writes directly for changes that come after that. If the existing file could neither
 * be used nor moved aside, writeBlocked stops both ways of writing.
 */
#include "platform/storage/StoredSettings.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"

namespace platform {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// These names are keys in the file; after a rename, the values saved under the old section would
// be ignored.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// Declared early because the destructor of SettingsState calls WriteNow, which needs the complete
// type.
struct SettingsState;
void QueueWrite(SettingsState& state, bool explicitSave);
void WriteNow(SettingsState& state);

/// The settings of one application.
struct SettingsState {
    bool loaded = false;
    /// Changed since the values were last handed to the writer.
    bool dirty = false;
    /// The writer reported that the last write of the file failed; the next save tries again.
    bool lastWriteFailed = false;
    /// The file on disk could not be read or kept aside: writing would destroy it unread.
    bool writeBlocked = false;
    std::string blockReason;
    std::string filePath;
    // One map serves the three types, so a key has a single type at a time. The transparent
    // comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
    EventSubscription quitSubscription;
    EventSubscription collectSubscription;
    EventSubscription failureSubscription;

    SettingsState() = default;
    // The subscribed callbacks refer to this object by address, and a copy with unsaved changes
    // would write the file again from its own destructor.
    SettingsState(const SettingsState&) = delete;
    SettingsState& operator=(const SettingsState&) = delete;
    ~SettingsState() {
        // Changes made after the writer finished (by destroy callbacks at the very end) are
        // not lost; the application is going away, so no frame waits for this.
        if (loaded && (dirty || lastWriteFailed)) WriteNow(*this);
    }
};

// --- Reading the file ----------------------------------------------------------------------

std::optional<float> FloatFromJson(const Json& value) {
    // Whole numbers count too, so a 2 in the floats section reads as 2.0.
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

/// Reads the values of a settings file; an empty string, or the reason it cannot be used. A key
/// whose value does not have its section's type is left out (it reads as its default) and named
/// in `skipped`; the other keys are kept.
std::string ParseSettings(const std::vector<uint8_t>& bytes,
                          std::map<std::string, Value, std::less<>>& values,
                          std::vector<std::string>& skipped) {
    // With exceptions off, a syntax error gives a discarded value, which the next line tests.
    const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return "it is not valid JSON";
    if (!root.is_object()) return "its top level is not an object";

    // A missing section is fine and leaves its keys at their defaults. One that is present but not
    // an object makes the whole file unusable, while a single bad value is only skipped.
    auto section = [&](const char* name,
                       const std::function<bool(const std::string&, const Json&)>& read) -> std::string {
        const auto it = root.find(name);
        if (it == root.end()) return {};
        if (!it->is_object()) return std::string("\"") + name + "\" is not an object";
        for (const auto& [key, value] : it->items())
            if (!read(key, value)) skipped.push_back(std::string(name) + "." + key + " = " + value.dump());
        return {};
    };

    std::string problem = section(kInts, [&](const std::string& key, const Json& value) {
        if (!value.is_number_integer()) return false;
        const auto number = value.get<int64_t>();
        // Unsigned values are tested on their own because a large one turns negative as int64_t:
        // 18446744073709551615 becomes -1, which would pass the range check below.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX))
            return false;
        if (number < INT_MIN || number > INT_MAX) return false;
        values[key] = static_cast<int>(number);
        return true;
    });
    // The sections are read in a fixed order into the same map, so a key found in several ends up
    // with the value from the last one, strings over floats over ints.
    if (problem.empty())
        problem = section(kFloats, [&](const std::string& key, const Json& value) {
            const std::optional<float> number = FloatFromJson(value);
            if (!number) return false;
            values[key] = *number;
            return true;
        });
    if (problem.empty())
        problem = section(kStrings, [&](const std::string& key, const Json& value) {
            if (!value.is_string()) return false;
            values[key] = value.get<std::string>();
            return true;
        });
    return problem;
}

void Load(SettingsState& state) {
    // Set before anything can fail, so a missing or damaged file is dealt with once and not on
    // every access.
    state.loaded = true;
    state.filePath = DataPaths::SettingsPath() + "/" + StoredSettings::kFileName;

    // A write still queued for this path has to reach the disk first, or the read below would see
    // older values.
    BackgroundWriter::FlushBeforeReading(state.filePath);
    // A file too big to be settings is no settings file: set it aside once, so that the next run
    // starts clean instead of refusing it again.
    std::error_code sizeError;
    // A missing file sets sizeError and goes on to Read, which reports it with an empty error. If
    // moving an oversized file aside fails, control also reaches Read, and an error there blocks
    // writing.
    const auto size = std::filesystem::file_size(state.filePath, sizeError);
    if (!sizeError && size > AtomicFile::kMaxReadBytes) {
        std::string moveError;
        if (const std::optional<std::string> aside =
                AtomicFile::MoveAside(state.filePath, "damaged", &moveError)) {
            Log::Error("[StoredSettings] the settings file " + state.filePath + " is too large (" +
                       std::to_string(size) + " bytes); kept it as " + *aside + " and started from defaults");
            return;
        }
    }
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(state.filePath, &error);
    if (!bytes) {
        if (error.empty()) return;  // no file yet: defaults
        state.writeBlocked = true;
        state.blockReason = "the settings file could not be read (" + error + ")";
        Log::Error("[StoredSettings] cannot read " + state.filePath + ": " + error +
                   "; using defaults, and this run's settings will not be written over it");
        return;
    }

    // Parsed into a local map, so that a problem in a later section leaves the state empty instead
    // of half filled.
    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> skipped;
    const std::string problem = ParseSettings(*bytes, values, skipped);
    if (problem.empty()) {
        // Skipped keys are not in the map, so the next write drops them from the file; the warning
        // carries their old text.
        for (const std::string& key : skipped)
            Log::Warning("[StoredSettings] " + state.filePath + ": " + key +
                         " is not of its section's type; it reads as its default");
        state.values = std::move(values);
        return;
    }
    std::string moveError;
    // Once the file has been moved, its path is free, so writing stays allowed and the next save
    // creates a new file.
    if (const std::optional<std::string> aside =
            AtomicFile::MoveAside(state.filePath, "damaged", &moveError)) {
        Log::Error("[StoredSettings] the settings file " + state.filePath + " is damaged (" + problem +
                   "); kept it as " + *aside + " and started from defaults");
        return;
    }
    state.writeBlocked = true;
    state.blockReason = "the damaged settings file could not be kept aside (" + moveError + ")";
    Log::Error("[StoredSettings] the settings file " + state.filePath + " is damaged (" + problem +
               ") and could not be kept aside: " + moveError +
               "; using defaults, and this run's settings will not be written over it");
}

// The public functions all come through here, which is why they need a current application and why
// the first of them pays for reading the file. The subscriptions are made once, right after
// loading.
SettingsState& Loaded() {
    Application& app = Application::Current();
    SettingsState& state = app.Statics<SettingsState>();
    if (!state.loaded) {
        Load(state);
        BackgroundWriter& writer = BackgroundWriter::Current();
        // A frame's changes go to the writer together at its end, and at pause and quit.
        state.collectSubscription = writer.CollectEvent().Subscribe([&state] {
            // The block is tested here because dirty stays set while writing is blocked, and
            // QueueWrite would log the same error at each collect. A failed write alone is not
            // retried here either; it waits for a new change, Save or quit.
            if (state.dirty && !state.writeBlocked) QueueWrite(state, false);
        });
        state.failureSubscription =
            writer.WriteFailedEvent().Subscribe([&state](const BackgroundWriter::Failure& failure) {
                // The event also reports other files' failures, so the path decides whether this
                // one is ours.
                if (failure.path == state.filePath) state.lastWriteFailed = true;
            });
        state.quitSubscription = app.QuitEvent().Subscribe([&state] {
            if (state.dirty || state.lastWriteFailed) QueueWrite(state, false);
        });
    }
    return state;
}

// --- Writing the file ----------------------------------------------------------------------

/// The shortest text that reads back as exactly `value`, else the exact double.
Json FloatToJson(float value) {
    // JSON has no such numbers; FloatFromJson turns these three strings back into them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // Going through the shortest text keeps the file readable: 0.1f gives "0.1" and is stored as
    // 0.1, where a plain cast to double would store 0.10000000149011612. The round trip is checked
    // before the short form is used.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    if (ec == std::errc() && std::from_chars(text, end, shortest).ec == std::errc() &&
        static_cast<float>(shortest) == value)
        return shortest;
    return static_cast<double>(value);
}

std::string Serialize(const SettingsState& state) {
    Json root = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : state.values) {
        if (const int* i = std::get_if<int>(&value))
            root[kInts][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root[kFloats][key] = FloatToJson(*f);
        else
            root[kStrings][key] = std::get<std::string>(value);
    }
    // The replace handler puts a substitute character in place of invalid UTF-8; the default
    // handler would throw, and one bad string would stop the whole save.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void QueueWrite(SettingsState& state, bool explicitSave) {
    if (state.writeBlocked) {
        // At quit this may run only to retry a failed write; then nothing new is lost and no error
        // is logged.
        if (explicitSave || state.dirty)
            Log::Error("[StoredSettings] not saving to " + state.filePath + ": " + state.blockReason);
        return;
    }
    // The text is built here, so later changes do not alter what was queued. Both flags are
    // cleared at the handover, before the result is known; a failure reported later sets
    // lastWriteFailed again.
    BackgroundWriter::Current().WriteText(state.filePath, Serialize(state));
    state.dirty = false;
    state.lastWriteFailed = false;
}

// Writes on the calling thread without BackgroundWriter, for the destructor. Unlike QueueWrite it
// knows the outcome, so the flags are cleared only after success.
void WriteNow(SettingsState& state) {
    if (state.writeBlocked) {
        Log::Error("[StoredSettings] not saving to " + state.filePath + ": " + state.blockReason);
        return;
    }
    std::error_code ignored;  // a folder that cannot be made shows up as the write's error
    std::filesystem::create_directories(std::filesystem::path(state.filePath).parent_path(), ignored);
    const AtomicFile::Result result = AtomicFile::WriteText(state.filePath, Serialize(state));
    if (!result.ok) {
        Log::Error("[StoredSettings] cannot save the settings: " + result.error);
        return;
    }
    state.dirty = false;
    state.lastWriteFailed = false;
}

template <typename T>
const T* Find(const SettingsState& state, std::string_view key) {
    const auto it = state.values.find(key);
    // A value of another type gives null as well, so GetInt on a key that holds a float returns
    // the default and converts nothing.
    return it == state.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Storing replaces the old value together with its type, and marks the state dirty even if the new
// value is equal.
void Store(std::string_view key, Value value) {
    SettingsState& state = Loaded();
    const auto it = state.values.find(key);
    if (it == state.values.end())
        state.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    state.dirty = true;
}

}  // namespace

namespace StoredSettings {

int GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(Loaded(), key);
    return value ? *value : defaultValue;
}

void SetInt(std::string_view key, int value) { Store(key, value); }

float GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(Loaded(), key);
    return value ? *value : defaultValue;
}

void SetFloat(std::string_view key, float value) { Store(key, value); }

std::string GetString(std::string_view key, std::string defaultValue) {
    const std::string* value = Find<std::string>(Loaded(), key);
    return value ? *value : std::move(defaultValue);
}

void SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

// True for a value of whatever type, so a getter for another type may still return its default.
bool HasKey(std::string_view key) {
    const SettingsState& state = Loaded();
    return state.values.find(key) != state.values.end();
}

// Deleting an absent key leaves dirty as it was and so causes no write.
void DeleteKey(std::string_view key) {
    SettingsState& state = Loaded();
    if (const auto it = state.values.find(key); it != state.values.end()) {
        state.values.erase(it);
        state.dirty = true;
    }
}

void DeleteAll() {
    SettingsState& state = Loaded();
    // Tested before clearing, since afterwards the map is empty in either case.
    if (!state.values.empty()) state.dirty = true;
    state.values.clear();
}

// Queues a write even when nothing has changed, and returns without waiting for the disk.
void Save() { QueueWrite(Loaded(), true); }

// Goes through Loaded because the path is empty until Load has set it.
std::string FilePath() { return Loaded().filePath; }

}  // namespace StoredSettings

}  // namespace platform
