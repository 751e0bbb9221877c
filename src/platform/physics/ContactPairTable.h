#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// How many Box2D contacts currently touch between two colliders. A collider may be made of
/// several fixtures (capsules, split polygons, edge chains), so Box2D reports one begin and one
/// end per fixture pair; the game hears one enter when the first pair starts touching and one
/// exit when the last one stops. Open addressing with linear probing in a power-of-two array;
/// it grows (the only allocation) when it becomes half full, so a warmed-up world allocates
/// nothing here.
class ContactPairTable {
public:
    struct Entry {
        uint64_t a = 0;  // packed collider handles, a < b; a == 0 marks a free entry
        uint64_t b = 0;
        int touching = 0;      // fixture contacts touching now
        int pendingExit = -1;  // index of an undelivered exit report for this pair, or -1
    };

    explicit ContactPairTable(std::size_t initialCapacity = 1024);

    Entry* Find(uint64_t a, uint64_t b);
    /// Finds the entry of the pair, or adds one with no contacts.
    Entry& FindOrAdd(uint64_t a, uint64_t b);
    void Remove(uint64_t a, uint64_t b);
    std::size_t Size() const { return _size; }

private:
    std::size_t Home(uint64_t a, uint64_t b) const;
    void Grow();

    std::vector<Entry> _entries;
    std::size_t _size = 0;
};

}  // namespace platform
