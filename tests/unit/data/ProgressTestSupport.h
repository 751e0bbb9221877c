/*
 * Supplies the progress tests with fixture files, known progress trees and a text form to compare
 * trees by. A scenario name selects how much of a tree is built, and the dumper walks game,
 * players, worlds and levels in array order. It writes floats as bits and gives each record a
 * number, so trees match as text only if values, empty entries and sharing all match. The last
 * helper changes a graph between building and writing it, to get a stream the record classes would
 * not produce themselves.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/GameDynamicData.h"
#include "game/data/ProgressSerializer.h"
#include "platform/serial/NrbfWriter.h"

// Helpers shared by the progress tests: fixture files, the scenario trees the crosscheck
// program builds too (tests/data/nrbf/crosscheck/Crosscheck.cs), and the text form both print.
namespace progress_test {

// QUILLIBAR_SOURCE_DIR has to be defined by the build as the source root, so the fixtures are
// found whatever directory the tests run in.
inline std::string FixturePath(std::string_view name) {
    return std::string(QUILLIBAR_SOURCE_DIR) + "/tests/data/nrbf/" + std::string(name);
}

// A file that cannot be opened gives an empty vector and no error, so a caller has to check for
// emptiness where that matters, as the truncation test does. The buffer iterators read raw bytes
// and do not skip white space.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Keep in step with Crosscheck.Scenario.
inline game::GameDynamicData Scenario(std::string_view name) {
    using game::LevelDynamicData;
    // The stages build on each other: "fresh" returns an untouched object, "fresh_current_player"
    // returns after the player record has been created, and all other names get the full tree, a
    // misspelled one included.
    game::GameDynamicData data;
    if (name == "fresh") return data;
    auto& player = data.CurrentPlayerData();
    if (name == "fresh_current_player") return data;

    player.SetLastPlayedLevel(1, 300);
    player.SetSpeedUpPickupsHintWasShown();

    auto& first = player.WorldData(0);
    first.MarkUnlockWasShown();
    auto shared = std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, false, 42.5f);
    first.SetLevelData(0, shared);
    first.SetPresentedLevelData(0, shared);
    first.SetLevelData(1, std::make_shared<const LevelDynamicData>(false, 0.375f, false, false, false, 0.0f));
    first.SetPresentedLevelData(1, std::make_shared<const LevelDynamicData>(false, 0.25f, false, false, false, 0.0f));
    first.SetLevelData(2, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, 50.0f));
    // A progress above 1 and a time of negative zero must come through as they are, without
    // clamping or losing the sign.
    first.SetLevelData(4, std::make_shared<const LevelDynamicData>(false, 1.5f, false, true, false, -0.0f));
    // Puts the same record into both arrays at different indexes, so sharing cannot be mistaken
    // for equal positions.
    first.SetPresentedLevelData(4, first.LevelData(2));

    auto& second = player.WorldData(1);
    // The result is dropped on purpose: asking for level 3 stores a default record there. Level
    // 300 then leaves 296 empty entries between the two, more than a one-byte count can hold.
    second.LevelData(3);
    second.SetLevelData(300, std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, 12.25f));

    // World 2 stays an empty entry and world 3 gets a presented array but no level array. In the
    // same way player 2 is created while player 1 stays empty.
    player.WorldData(3).PresentedLevelData(0);
    data.PlayerData(2).SetLateColorSwitchHintWasShown();
    return data;
}

// The tree as text, one line per record or empty entry; level records carry a number that is the
// same for the same object, so sharing shows.
class Dumper {
public:
    // Text and record numbers pile up in the members, so one Dumper serves for one tree. A missing
    // array prints as null and is then skipped, which keeps it distinct from an array whose
    // entries are empty.
    std::string Dump(const game::GameDynamicData& data) {
        const auto& players = data.PlayersArray();
        _out << "game current=" << data.CurrentPlayerNum() << " players=" << Length(players) << "\n";
        if (!players) return _out.str();
        for (std::size_t i = 0; i < players->size(); ++i) {
            const auto& player = (*players)[i];
            if (!player) {
                _out << "player " << i << " null\n";
                continue;
            }
            const auto& worlds = player->WorldsArray();
            _out << "player " << i << " worlds=" << Length(worlds) << " lastLevel=" << player->LastPlayedLevelNum()
                 << " lastWorld=" << player->LastPlayedWorldNum() << " speedUpHint=" << Flag(player->SpeedUpPickupsHintWasShown())
                 << " lateSwitchHint=" << Flag(player->LateColorSwitchHintWasShown()) << " first=" << Flag(player->FirstGameStart())
                 << "\n";
            if (!worlds) continue;
            for (std::size_t j = 0; j < worlds->size(); ++j) {
                const std::string label = std::to_string(i) + "." + std::to_string(j);
                const auto& world = (*worlds)[j];
                if (!world) {
                    _out << "world " << label << " null\n";
                    continue;
                }
                _out << "world " << label << " unlock=" << Flag(world->UnlockWasShown()) << " levels=" << Length(world->LevelsDataArray())
                     << " presented=" << Length(world->PresentedLevelsDataArray()) << "\n";
                Levels("level " + label, world->LevelsDataArray());
                Levels("presented " + label, world->PresentedLevelsDataArray());
            }
        }
        return _out.str();
    }

private:
    template <class Array>
    static std::string Length(const Array& array) {
        return array ? std::to_string(array->size()) : "null";
    }
    static int Flag(bool value) { return value ? 1 : 0; }
    static std::string Bits(float value) {
        // Eight hex digits and the terminator. 1.0f prints as 3f800000 and -0.0f as 80000000, so
        // values that compare equal but differ in bits stay apart.
        char text[9];
        std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
        return text;
    }

    void Levels(const std::string& label, const game::WorldDynamicData::LevelArray& levels) {
        if (!levels) return;
        using ObjectiveEnum = game::LevelDynamicData::ObjectiveEnum;
        for (std::size_t k = 0; k < levels->size(); ++k) {
            const auto& level = (*levels)[k];
            if (!level) {
                _out << label << "." << k << " null\n";
                continue;
            }
            // emplace inserts only if the pointer is new and otherwise returns the existing entry,
            // so numbers run from 1 in the order records are first met. In the full tree, level 2
            // of world 0 gets #3, and presented slot 4 prints #3 again.
            const auto id = _ids.emplace(level.get(), _ids.size() + 1).first->second;
            _out << label << "." << k << " #" << id << " finished=" << Flag(level->IsFinished()) << " progress=" << Bits(level->Progress())
                 << " time=" << Bits(level->Time()) << " objectives=" << Flag(level->Objective(ObjectiveEnum::Coins))
                 << Flag(level->Objective(ObjectiveEnum::Crystals)) << Flag(level->Objective(ObjectiveEnum::NoColorSwitch)) << "\n";
        }
    }

    std::ostringstream _out;
    // Keyed by address, so the dumped tree has to stay alive and unchanged during the walk.
    std::unordered_map<const game::LevelDynamicData*, std::size_t> _ids;
};

// A new Dumper each time restarts the numbering at 1, which lets two dumps be compared as strings.
inline std::string Dump(const game::GameDynamicData& data) { return Dumper().Dump(data); }

// The stream of one player's records in a two-entry array ([record, null], as the game writes
// them) with the root's current player number set to `num`, which the records alone cannot hold
// when it is negative.
inline std::vector<uint8_t> StreamWithCurrentPlayer(int32_t num) {
    game::GameDynamicData data;
    data.CurrentPlayerData().SetLastPlayedLevel(0, 3);
    platform::NrbfGraph graph = game::ProgressSerializer::ToGraph(data);
    auto& root = std::get<platform::NrbfClass>(graph.Node(graph.Root()).content);
    // Only the root's number is replaced after the graph has been built; the array keeps its two
    // entries, so `num` may point far outside it.
    root.values[static_cast<std::size_t>(root.layout->IndexOf("_currentPlayerNum"))] = platform::NrbfValue::Int32(num);
    return platform::NrbfWriter::Write(graph).Value();
}

}  // namespace progress_test
