/*
 * Works out the two folders and creates them on request. A getter takes the override kept in the
 * current application's state, or else builds the path from an XDG variable or the home folder,
 * and passes the result through Ensure. Only overrides and reported failures are remembered, so a
 * changed environment variable takes effect on the next call.
 */
#include "platform/storage/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kFolderName = "quillibar";

struct DataPathsState {
    std::string persistentOverride;
    std::string settingsOverride;
    /// Folders whose creation failed and was logged.
    std::vector<std::string> reportedFailures;
};

// Null without a current application: the setters then do nothing and the getters use the
// defaults.
DataPathsState* State() {
    Application* app = Application::CurrentOrNull();
    return app ? &app->Statics<DataPathsState>() : nullptr;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return home;
    // Reached when HOME is unset or empty; the user database is asked before settling for the
    // working directory.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] != '\0')
        return entry->pw_dir;
    return ".";
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    // Only absolute values count; a relative one is to be ignored.
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return HomeFolder() + "/" + fallbackBelowHome;
}

// Stops at one character so that the root folder stays "/"; "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Ensure(std::string path) {
    std::error_code error;
    // The error_code overload reports filesystem failures without throwing them, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(path, error);
    if (error) {
        DataPathsState* state = State();
        // Without application state there is nowhere to remember a failure, so each call logs it
        // again.
        bool reported = false;
        if (state) {
            for (const std::string& failed : state->reportedFailures) reported |= failed == path;
            if (!reported) state->reportedFailures.push_back(path);
        }
        if (!reported) Log::Error("[DataPaths] cannot create the folder " + path + ": " + error.message());
    }
    return path;
}

}  // namespace

namespace DataPaths {

std::string PersistentDataPath() {
    const DataPathsState* state = State();
    if (state && !state->persistentOverride.empty()) return Ensure(state->persistentOverride);
    return Ensure(WithoutTrailingSlash(XdgFolder("XDG_DATA_HOME", ".local/share")) + "/" + kFolderName);
}

std::string SettingsPath() {
    const DataPathsState* state = State();
    if (state && !state->settingsOverride.empty()) return Ensure(state->settingsOverride);
    return Ensure(WithoutTrailingSlash(XdgFolder("XDG_CONFIG_HOME", ".config")) + "/" + kFolderName);
}

void SetPersistentDataPath(std::string path) {
    if (DataPathsState* state = State()) state->persistentOverride = WithoutTrailingSlash(std::move(path));
}

void SetSettingsPath(std::string path) {
    if (DataPathsState* state = State()) state->settingsOverride = WithoutTrailingSlash(std::move(path));
}

}  // namespace DataPaths

}  // namespace platform
