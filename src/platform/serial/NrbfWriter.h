#pragma once

#include <cstdint>
#include <vector>

#include "platform/serial/NrbfGraph.h"
#include "platform/serial/SerialResult.h"

namespace platform {

/// Writes an NrbfGraph as an MS-NRBF stream laid out the way .NET's BinaryFormatter lays it out:
/// the header (root id 1, header id -1, version 1.0); each object once under its own id, the root
/// first and the others in the order they are first referenced (breadth first), later references
/// as MemberReference; strings inline at their first reference; a BinaryLibrary record before the
/// first record that needs the library (library ids count with the object ids); the first object
/// of a class with its class name, member names and types, later ones as ClassWithId; arrays of
/// primitives, strings and objects in their single-array forms, other arrays as BinaryArray; runs
/// of null elements as ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple; the message end.
class NrbfWriter {
public:
    /// The stream, or an error when the graph is not writable: a reference to a node it does not
    /// hold, a value that does not fit its declared type, an element count that does not match the
    /// array's lengths, or two classes of one name with different members.
    static SerialResult<std::vector<uint8_t>> Write(const NrbfGraph& graph);
};

}  // namespace platform
