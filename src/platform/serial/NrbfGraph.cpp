/*
 * Finds members of decoded objects by name and appends nodes to the graph, where a node's id is
 * its index in the node vector.
 */
#include "platform/serial/NrbfGraph.h"

#include <algorithm>

namespace platform {

int NrbfClassLayout::IndexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return static_cast<int>(i);
    }
    return -1;
}

const NrbfValue* NrbfClass::Member(std::string_view memberName) const {
    if (!layout) return nullptr;
    const int index = layout->IndexOf(memberName);
    // A values list shorter than the layout gives null here instead of a read past its end.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return nullptr;
    return &values[static_cast<std::size_t>(index)];
}

bool NrbfArray::IsSingleDimension() const {
    // Empty lowerBounds pass, since all_of holds for an empty range.
    return lengths.size() == 1 && std::all_of(lowerBounds.begin(), lowerBounds.end(), [](int32_t b) { return b == 0; });
}

// May move the stored nodes, so references from Node() do not survive it, while ids do.
NrbfNodeId NrbfGraph::Add(NrbfNode node) {
    _nodes.push_back(std::move(node));
    return static_cast<NrbfNodeId>(_nodes.size() - 1);
}

NrbfNodeId NrbfGraph::AddClass(std::shared_ptr<const NrbfClassLayout> layout, std::vector<NrbfValue> values) {
    return Add(NrbfNode{NrbfClass{std::move(layout), std::move(values)}, 0});
}

NrbfNodeId NrbfGraph::AddArray(NrbfArray array) { return Add(NrbfNode{std::move(array), 0}); }

NrbfNodeId NrbfGraph::AddString(std::string value) { return Add(NrbfNode{NrbfString{std::move(value)}, 0}); }

}  // namespace platform
