/*
 * Finds asset files by name and reads them whole. Each lookup goes through Resolve, which first
 * vets the path with Refusal, then asks AssetsRoot for the folder and lets Find match a file in
 * it. The root is either an override or the first existing entry of Candidates, and both live in
 * the current application's state. File contents and lookup results are not cached, so an asset
 * changed on disk is seen by the next load.
 */
#include "platform/storage/Resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#ifndef QUILLIBAR_DEFAULT_ASSETS_DIR
#define QUILLIBAR_DEFAULT_ASSETS_DIR ""
#endif
#ifndef QUILLIBAR_BUILD_DIR
#define QUILLIBAR_BUILD_DIR ""
#endif
#ifndef QUILLIBAR_INSTALLED_ASSETS_DIR
#define QUILLIBAR_INSTALLED_ASSETS_DIR ""
#endif

namespace platform {

namespace {

namespace fs = std::filesystem;

// The position in this list is the rank that Preference returns, so reordering it changes which
// file wins.
constexpr std::array<std::string_view, 5> kPreferredExtensions = {".json", ".txt", ".csv", ".xml", ".bytes"};

struct ResourcesState {
    std::string rootOverride;
    std::string defaultRoot;  // found once per application
};

ResourcesState* State() {
    Application* app = Application::CurrentOrNull();
    return app ? &app->Statics<ResourcesState>() : nullptr;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::vector<std::string> Candidates() {
    std::vector<std::string> places;
    auto add = [&places](const std::string& place) {
        // A place listed twice keeps its first, higher position.
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    };
    if (const char* asked = std::getenv("QUILLIBAR_ASSETS"); asked && *asked) add(asked);
    const std::string source = QUILLIBAR_DEFAULT_ASSETS_DIR;
    // Compared below with a slash appended: for the build folder "/w/build", the program
    // "/w/build/game" is inside and "/w/build2/game" is not.
    const std::string build = QUILLIBAR_BUILD_DIR;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // A program run from its build folder plays the assets of the sources it was built from.
    const bool inBuild = !error && !build.empty() && executable.string().rfind(build + "/", 0) == 0;
    if (inBuild) add(source);
    if (!error) {
        // For the executable "/opt/g/bin/game" these two are "/opt/g/bin/assets" and
        // "/opt/g/share/quillibar/assets".
        add((executable.parent_path() / "assets").string());
        add((executable.parent_path().parent_path() / "share" / "quillibar" / "assets").string());
    }
    add(QUILLIBAR_INSTALLED_ASSETS_DIR);
    // An installed game never reads the sources it was built from, even where they still are.
    if (error) add(source);
    return places;
}

std::string FindDefaultRoot() {
    const std::vector<std::string> places = Candidates();
    for (const std::string& place : places)
        if (IsFolder(place)) return place;
    // The result may be a folder that does not exist; AssetsFound tells the difference.
    return places.empty() ? std::string("assets") : places.front();
}

/// Why `path` may not be used, or empty when it may.
std::string Refusal(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "absolute paths are not allowed";
    if (path.find('\\') != std::string_view::npos) return "use '/' between folders";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    std::size_t start = 0;
    // Whole parts are compared, so "a..b" passes while "a/.." is refused: its parts are "a" at 0
    // and ".." at 2. Capping end at the path's size keeps npos + 1 from wrapping start to 0 and
    // looping forever.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return "\"..\" would leave the assets folder";
        start = end + 1;
    }
    return {};
}

// Lower is better; extensions outside the list share the last rank, 5.
int Preference(const fs::path& file) {
    const std::string extension = file.extension().string();
    for (std::size_t i = 0; i < kPreferredExtensions.size(); ++i)
        if (extension == kPreferredExtensions[i]) return static_cast<int>(i);
    return static_cast<int>(kPreferredExtensions.size());
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// The file `path` names under `root`, or nullopt.
std::optional<std::string> Find(const std::string& root, std::string_view path) {
    const fs::path exact = fs::path(root) / fs::path(path);
    if (IsRegularFile(exact)) return exact.string();

    const fs::path folder = exact.parent_path();
    // The whole last part is kept, dots included, because candidates lose only their final
    // extension: "v1.2" finds "v1.2.json", and "en" does not match "en.txt.bak".
    const std::string stem = exact.filename().string();
    std::optional<fs::path> best;
    std::error_code error;
    // Directory order is unspecified, so the scan goes through the whole folder and keeps the best
    // match. A folder that cannot be opened simply yields no match.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path candidate = it->path();
        if (!candidate.has_extension() || candidate.stem().string() != stem || !IsRegularFile(candidate))
            continue;
        if (!best || Preference(candidate) < Preference(*best) ||
            (Preference(candidate) == Preference(*best) && candidate.filename() < best->filename()))
            best = candidate;
    }
    if (!best) return std::nullopt;
    return best->string();
}

// Exists passes false for log, as a missing asset is an ordinary answer there.
std::optional<std::string> Resolve(std::string_view path, bool log) {
    if (const std::string refusal = Refusal(path); !refusal.empty()) {
        if (log) Log::Error("[Resources] refusing the asset path \"" + std::string(path) + "\": " + refusal);
        return std::nullopt;
    }
    const std::string root = Resources::AssetsRoot();
    std::optional<std::string> file = Find(root, path);
    if (!file && log) Log::Warning("[Resources] no asset \"" + std::string(path) + "\" in " + root);
    return file;
}

}  // namespace

namespace Resources {

std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path) {
    const std::optional<std::string> file = Resolve(path, true);
    if (!file) return std::nullopt;
    std::string error;
    // An empty error means that the file went away after Resolve had found it, so the message
    // below names the file instead.
    std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(*file, &error);
    if (!bytes) {
        Log::Error("[Resources] cannot load the asset \"" + std::string(path) +
                   "\": " + (error.empty() ? *file + " disappeared" : error));
    }
    return bytes;
}

std::optional<std::string> LoadText(std::string_view path) {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    // The bytes are taken over unchanged, with no decoding or check of the encoding.
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> ResolvePath(std::string_view path) { return Resolve(path, true); }

bool Exists(std::string_view path) { return Resolve(path, false).has_value(); }

// Builds the list anew instead of using the cached root, so it reflects QUILLIBAR_ASSETS as it is
// now.
std::vector<std::string> PlacesLookedIn() {
    ResourcesState* state = State();
    if (state && !state->rootOverride.empty()) return {state->rootOverride};
    return Candidates();
}

bool AssetsFound() { return IsFolder(AssetsRoot()); }

std::string MissingAssetsMessage() {
    std::string places;
    for (const std::string& place : PlacesLookedIn()) places += (places.empty() ? "" : ", ") + place;
    return "no assets folder found; looked in " + places + " (QUILLIBAR_ASSETS names another)";
}

// Without an application the search runs on every call, since there is nowhere to keep its result.
std::string AssetsRoot() {
    ResourcesState* state = State();
    if (!state) return FindDefaultRoot();
    if (!state->rootOverride.empty()) return state->rootOverride;
    // The choice is kept even if that folder does not exist, so later changes on disk or to
    // QUILLIBAR_ASSETS do not move the root of a running application.
    if (state->defaultRoot.empty()) state->defaultRoot = FindDefaultRoot();
    return state->defaultRoot;
}

void SetAssetsRoot(std::string root) {
    // The cached default is left alone, so clearing the override returns to the root found earlier
    // without a new search.
    if (ResourcesState* state = State()) state->rootOverride = std::move(root);
}

}  // namespace Resources

}  // namespace platform
