/*
 * Turns the catalogue's JSON text into worlds and levels, and refuses the whole text at its first
 * fault. Load fetches the text and hands it to FromJson, which walks down through ReadWorld and
 * ReadLevel, each wrapping its JSON object in an ObjectReader. These readers write to one shared
 * error string, so a fault deep in a level also stops the loops above it. Objects built after a
 * fault are half filled, and FromJson drops them by checking the error last.
 */
#include "game/data/GameStaticData.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads one JSON object field by field. The first fault is kept in `error` (with the path of the
// offending value) and every later read is skipped, so a caller checks once at the end.
class ObjectReader {
public:
    // Keeps references to the object and the error string, so both must outlive the reader; a
    // fault already in `error` is kept, not replaced.
    ObjectReader(const Json& object, std::string path, std::string& error)
        : _object(object), _path(std::move(path)), _error(error) {
        if (_error.empty() && !_object.is_object()) Fail(_path, "expected an object");
    }

    bool Ok() const { return _error.empty(); }
    // With the path "worlds[0].levels[2]", the key "name" gives "worlds[0].levels[2].name"; at the
    // root, where the path is empty, it gives just the key.
    std::string Path(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    // Refuses keys outside `known`: a misspelt optional key would otherwise be dropped silently.
    void AllowOnly(std::initializer_list<const char*> known) {
        if (!Ok()) return;
        for (const auto& item : _object.items()) {
            bool found = false;
            for (const char* key : known) found = found || item.key() == key;
            if (!found) return Fail(Path(item.key()), "unknown key");
        }
    }

    // Returns null for an absent key and after any earlier fault, and callers then leave `out`
    // alone, so an optional field keeps its default. A key that holds JSON null is found, and then
    // fails the caller's type check.
    const Json* Find(const char* key, bool required) {
        if (!Ok()) return nullptr;
        const auto it = _object.find(key);
        if (it == _object.end()) {
            if (required) Fail(Path(key), "missing");
            return nullptr;
        }
        return &*it;
    }

    void String(const char* key, bool required, std::string& out) {
        const Json* value = Find(key, required);
        if (!value) return;
        if (!value->is_string()) return Fail(Path(key), "expected a string");
        out = value->get<std::string>();
    }

    void Bool(const char* key, bool required, bool& out) {
        const Json* value = Find(key, required);
        if (!value) return;
        if (!value->is_boolean()) return Fail(Path(key), "expected true or false");
        out = value->get<bool>();
    }

    // Seconds: a finite number above zero that fits a float.
    void Seconds(const char* key, float& out) {
        const Json* value = Find(key, true);
        if (!value) return;
        if (!value->is_number()) return Fail(Path(key), "expected a number of seconds");
        const double seconds = value->get<double>();
        // Checked as a double, because converting a value beyond the float range, such as 1e39, is
        // undefined.
        if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > std::numeric_limits<float>::max())
            return Fail(Path(key), "expected a number of seconds above 0");
        out = static_cast<float>(seconds);
    }

    void Count(const char* key, bool required, int& out) {
        const Json* value = Find(key, required);
        if (!value) return;
        // A number written as 3.0 is parsed as floating point and refused here, even though it is
        // whole.
        if (!value->is_number_integer()) return Fail(Path(key), "expected a whole number");
        // Read as 64 bits so that 3000000000 is seen as too large instead of being cut to an int.
        // An unsigned value beyond int64 turns negative and fails the same check.
        const auto count = value->get<int64_t>();
        if (count < 0 || count > std::numeric_limits<int>::max())
            return Fail(Path(key), "expected 0 or more");
        out = static_cast<int>(count);
    }

    const Json* Array(const char* key) {
        const Json* value = Find(key, true);
        if (value && !value->is_array()) {
            Fail(Path(key), "expected an array");
            return nullptr;
        }
        return value;
    }

    void Fail(const std::string& where, std::string_view what) {
        // The stored text is never empty, since the ": " is added even when `where` is empty, so
        // Ok() stays false from the first fault on.
        if (Ok()) _error = where + ": " + std::string(what);
    }

private:
    const Json& _object;
    std::string _path;
    std::string& _error;
};

LevelStaticData ReadLevel(const Json& json, const std::string& path, std::string& error) {
    ObjectReader reader(json, path, error);
    reader.AllowOnly({"name", "sceneName", "levelID", "isTutorial", "timeForGoldMedal", "timeForSilverMedal",
                      "quillibarsToUnlock", "leaderboardID"});
    LevelStaticData::Definition level;
    reader.String("name", false, level.name);
    reader.String("sceneName", true, level.sceneName);
    reader.String("levelID", true, level.levelID);
    reader.Bool("isTutorial", false, level.isTutorial);
    reader.Seconds("timeForGoldMedal", level.timeForGoldMedal);
    reader.Seconds("timeForSilverMedal", level.timeForSilverMedal);
    reader.Count("quillibarsToUnlock", true, level.quillibarsToUnlock);
    reader.String("leaderboardID", false, level.leaderboardID);
    // `required` only proves that the key is there, so an empty string gets this far.
    if (reader.Ok() && level.sceneName.empty()) reader.Fail(reader.Path("sceneName"), "must not be empty");
    // The medal rule assumes the silver threshold is the looser one.
    if (reader.Ok() && level.timeForSilverMedal < level.timeForGoldMedal)
        reader.Fail(reader.Path("timeForSilverMedal"), "must not be below timeForGoldMedal");
    // The rule depends on isTutorial, so the key is read as optional above and its absence shows
    // here as an empty string.
    if (reader.Ok() && !level.isTutorial && level.leaderboardID.empty())
        reader.Fail(reader.Path("leaderboardID"), "required for a level that is not a tutorial");
    return LevelStaticData(std::move(level));
}

WorldStaticData ReadWorld(const Json& json, const std::string& path, std::string& error) {
    ObjectReader reader(json, path, error);
    reader.AllowOnly({"name", "isSpecialAndAlwaysUnlock", "levels"});
    std::string name;
    bool isSpecial = false;
    reader.String("name", true, name);
    reader.Bool("isSpecialAndAlwaysUnlock", false, isSpecial);
    std::vector<LevelStaticData> levels;
    if (const Json* list = reader.Array("levels")) {
        levels.reserve(list->size());
        // A fault in levels[2] is written to the shared error, so reader.Ok() ends the loop before
        // levels[3] is read.
        for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i)
            levels.push_back(
                ReadLevel((*list)[i], reader.Path("levels") + "[" + std::to_string(i) + "]", error));
    }
    return WorldStaticData(std::move(name), std::move(levels), isSpecial);
}

}  // namespace

GameStaticData::GameStaticData(std::string version, std::vector<WorldStaticData> worlds)
    : _version(std::move(version)), _worlds(std::move(worlds)) {}

std::optional<GameStaticData> GameStaticData::FromJson(std::string_view text, std::string& error) {
    error.clear();
    // With exceptions off, bad syntax gives a discarded value, which the next check catches.
    // `root` must stay alive until the worlds are built, as the readers refer into it.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    ObjectReader reader(root, "", error);
    reader.AllowOnly({"version", "worlds"});
    std::string version = kDefaultVersion;
    reader.String("version", false, version);
    std::vector<WorldStaticData> worlds;
    if (const Json* list = reader.Array("worlds")) {
        worlds.reserve(list->size());
        for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i)
            worlds.push_back(ReadWorld((*list)[i], "worlds[" + std::to_string(i) + "]", error));
    }
    if (!reader.Ok()) return std::nullopt;
    return GameStaticData(std::move(version), std::move(worlds));
}

GameStaticData GameStaticData::Load(std::string_view resourcePath) {
    const std::optional<std::string> text = platform::Resources::Exists(resourcePath)
                                                ? platform::Resources::LoadText(resourcePath)
                                                : std::nullopt;
    if (!text) {
        platform::Log::Error("[GameStaticData] The catalogue " + std::string(resourcePath) +
                             " could not be loaded; going on without levels");
        return {};
    }
    std::string error;
    std::optional<GameStaticData> catalogue = FromJson(*text, error);
    if (!catalogue) {
        platform::Log::Error("[GameStaticData] Refusing the catalogue " + std::string(resourcePath) + ": " +
                             error + "; going on without levels");
        return {};
    }
    // Moved explicitly, since the return type is the value inside the optional and the worlds
    // would otherwise be copied.
    return std::move(*catalogue);
}

// Summed anew on each call; an empty catalogue gives 0.
int GameStaticData::NumberOfTutorialLevels() const {
    int count = 0;
    for (const WorldStaticData& world : _worlds) count += world.NumberOfTutorialLevels();
    return count;
}

int GameStaticData::NumberOfAllLevels() const {
    int count = 0;
    for (const WorldStaticData& world : _worlds) count += world.NumberOfLevels();
    return count;
}

}  // namespace game
