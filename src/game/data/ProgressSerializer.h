#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/GameDynamicData.h"
#include "platform/serial/NrbfGraph.h"
#include "platform/serial/SerialResult.h"

namespace game {

/// The progress records as MS-NRBF bytes, as the progress file and the cloud save hold them.
///
/// Classes and members are mapped by each record's `VisitFields`, so reading and writing use one
/// list. Level records shared between arrays are written once and read back shared.
class ProgressSerializer {
public:
    /// The library the record classes are written under.
    static constexpr std::string_view kLibraryName = "Quillibar, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// The stream of the whole tree. Never fails.
    static std::vector<uint8_t> Serialize(const GameDynamicData& data);
    /// The tree, or an error when the bytes are no progress stream: damaged or truncated, a root
    /// other than GameDynamicData, a library other than ours, missing or mistyped members, record
    /// arrays of other classes or shapes, or cycles and sharing other than of level records.
    /// Libraries match by simple name (the text before the first comma), so files written under
    /// another version number load; classes match by name; extra members are ignored.
    static platform::SerialResult<GameDynamicData> Deserialize(std::span<const uint8_t> bytes);

    /// The object graph Serialize writes.
    static platform::NrbfGraph ToGraph(const GameDynamicData& data);
    /// The tree from a graph, with the checks of Deserialize.
    static platform::SerialResult<GameDynamicData> FromGraph(const platform::NrbfGraph& graph);
};

}  // namespace game
