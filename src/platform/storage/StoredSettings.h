#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The player's stored settings: a key-value store of ints, floats and strings.
///
/// The values live in memory. On first use they are read from "settings.json" in the settings
/// folder (`DataPaths::SettingsPath()`, as it is at that moment). The changes of a frame go to
/// the application's `BackgroundWriter` together at the end of that frame (the file is replaced
/// atomically off the main thread; nothing here waits on the disk), and so do changes made when
/// the application is paused or quits, before the writer is flushed; `Save` queues them at once.
/// A write the writer reports as failed is tried again at the next save. Each key has one type:
/// setting a key with another type replaces it, and reading a key as another type gives the
/// default.
///
/// A key whose value does not have its section's type (a string among the ints, say) reads as
/// its default and is logged; the other keys are kept. A file that cannot be understood at all
/// (not JSON, not an object, a section that is no object, or larger than
/// `AtomicFile::kMaxReadBytes`) is never written over: it is renamed aside
/// (`AtomicFile::MoveAside`), an error naming both paths is logged, and the game goes on from
/// defaults. If it cannot be renamed, or cannot be read at all, the values of this run stay in
/// memory only and every save says why.
///
/// Per application, main thread only. Reads allocate nothing except `GetString`'s result.
namespace StoredSettings {

/// The file name inside the settings folder.
inline constexpr const char* kFileName = "settings.json";

int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0);
/// Non-finite values are kept too (written as "NaN", "Infinity", "-Infinity").
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string defaultValue = {});
/// UTF-8 text; bytes that are not valid UTF-8 are written as U+FFFD.
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Queues the values on the background writer now; failures are logged (by the writer, on the
/// main thread) and the values stay in memory.
void Save();

/// The file the values are read from and written to (loading them first if needed).
std::string FilePath();

}  // namespace StoredSettings

}  // namespace platform
