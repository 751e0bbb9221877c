#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/WorldStaticData.h"

namespace game {

/// The authored catalogue: the worlds in order (index = world number), each with its levels.
/// Loaded once from the resource "GameStaticData" (assets/GameStaticData.json) and read-only
/// afterwards. World and level numbers are not checked here: callers pass indices that exist.
class GameStaticData {
public:
    static constexpr const char* kDefaultVersion = "1.0";

    GameStaticData() = default;
    GameStaticData(std::string version, std::vector<WorldStaticData> worlds);

    /// Reads a catalogue from its JSON text. On any fault (bad JSON, a missing or mistyped field,
    /// an unknown key, a silver time below the gold time) returns none and sets `error` to a line
    /// that names the place ("worlds[0].levels[2].timeForGoldMedal: ...").
    static std::optional<GameStaticData> FromJson(std::string_view text, std::string& error);

    /// Loads the catalogue from the resource store. A missing or refused file logs one error and
    /// gives an empty catalogue, so the game goes on without levels instead of stopping.
    static GameStaticData Load(std::string_view resourcePath);

    /// Version label of the catalogue; carried, not interpreted.
    const std::string& Version() const { return _version; }
    const std::vector<WorldStaticData>& Worlds() const { return _worlds; }
    int NumberOfTutorialLevels() const;
    /// Levels of all worlds, tutorial levels included.
    int NumberOfAllLevels() const;

private:
    std::string _version = kDefaultVersion;
    std::vector<WorldStaticData> _worlds;
};

}  // namespace game
