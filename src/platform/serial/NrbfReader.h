#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/serial/NrbfGraph.h"
#include "platform/serial/SerialResult.h"

namespace platform {

/// Settings of one read; all have defaults.
struct NrbfReadOptions {
    /// Member types for classes whose records state none (ClassWithMembers and
    /// SystemClassWithMembers, as BinaryFormatter writes with FormatterTypeStyle.TypesWhenNeeded):
    /// given the layout read so far (names, no types), returns one type per member, or nothing to
    /// refuse the stream. Without it such records are refused.
    std::function<std::optional<std::vector<NrbfTypeInfo>>(const NrbfClassLayout&)> memberTypes;
    /// Deepest nesting of records written inside other records (inline structs); 1 is a flat stream.
    std::size_t maxDepth = 64;
    /// Longest input accepted.
    std::size_t maxInputSize = std::size_t{16} << 20;
    /// Array elements and member values the whole stream may hold, per input byte (null runs pack
    /// many elements into a few bytes; this bounds what they may unpack to).
    std::size_t elementsPerInputByte = 16;
};

/// A safe decoder of MS-NRBF streams (.NET BinaryFormatter) into an NrbfGraph.
///
/// Every record is checked against the format; object ids must be unique; references may point
/// forwards but must resolve to an object the stream defines; member values must fit their
/// declared types; lengths, nesting and the number of elements are bounded by what the input
/// can hold, so memory stays proportional to the input size. Nothing is looked up or run by a
/// name from the stream. Method-call records and anything else outside the format are refused.
/// Cycles between objects are kept as they are: consumers walking the graph must guard against them.
class NrbfReader {
public:
    /// The graph, or an error that names the byte offset and what was wrong there.
    static SerialResult<NrbfGraph> Read(std::span<const uint8_t> bytes, const NrbfReadOptions& options = {});
};

}  // namespace platform
