#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameDynamicData.h"

namespace game {

/// The progress records as JSON, for people and tools. Fields are named as the records name them
/// without the leading underscore; an absent array and an empty entry are `null`:
///
///     {"players": [{"worlds": [{"levelsData": [{"objectives": [true, false, false],
///       "progress": 1, "time": 12.3456, "finished": true}, null], "presentedLevelsData": null,
///       "unlockWasShown": false}], "lastPlayedLevelNum": 0, ...}, null], "currentPlayerNum": 0}
///
/// Floats are printed with the fewest digits that read back as the same float; those JSON has no
/// number for are text: "NaN" ("-NaN" with the sign bit set), "Infinity", "-Infinity" (a NaN's
/// other payload bits are not kept). JSON cannot say
/// that one level record is shared by two arrays, so shared records come back as copies.
class ProgressJson {
public:
    /// Indented JSON of the whole tree.
    static std::string ToJson(const GameDynamicData& data);
    /// The tree from JSON. Every field must be there with its type (whole numbers 0 or more for
    /// the int fields, exactly three flags for the objectives) and no other key may appear; on a
    /// fault returns none with `error` naming the place ("players[0].worlds[1].unlockWasShown: ...").
    static std::optional<GameDynamicData> FromJson(std::string_view text, std::string& error);
};

}  // namespace game
