/*
 * A hash table keyed by two packed handles, probed linearly from the pair's home slot to a match
 * or a free entry. Searches end only because free entries remain, which FindOrAdd ensures by
 * growing first. Adding or removing a pair can move entries, so pointers and references to them
 * must not be kept across either.
 */
#include "platform/physics/ContactPairTable.h"

#include <utility>

namespace platform {

namespace {
uint64_t Mix(uint64_t x) {
    // SplitMix64 finaliser: spreads handle bits over the whole word.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

std::size_t RoundUpToPowerOfTwo(std::size_t n) {
    // A power of two lets `size - 1` serve as the index mask; 1000 becomes 1024.
    std::size_t p = 16;
    while (p < n) p <<= 1;
    return p;
}
}  // namespace

ContactPairTable::ContactPairTable(std::size_t initialCapacity)
    : _entries(RoundUpToPowerOfTwo(initialCapacity)) {}

std::size_t ContactPairTable::Home(uint64_t a, uint64_t b) const {
    // The two handles are mixed differently, so (a, b) and (b, a) are different keys; callers must
    // pass them in one fixed order.
    return static_cast<std::size_t>(Mix(a * 0x9e3779b97f4a7c15ull ^ Mix(b))) & (_entries.size() - 1);
}

ContactPairTable::Entry* ContactPairTable::Find(uint64_t a, uint64_t b) {
    const std::size_t mask = _entries.size() - 1;
    for (std::size_t i = Home(a, b);; i = (i + 1) & mask) {
        Entry& e = _entries[i];
        if (e.a == 0) return nullptr;
        if (e.a == a && e.b == b) return &e;
    }
}

ContactPairTable::Entry& ContactPairTable::FindOrAdd(uint64_t a, uint64_t b) {
    if (Entry* found = Find(a, b)) return *found;
    // Growing changes the mask, so it comes before the home slot is computed. With 16 entries, the
    // ninth pair doubles the array.
    if ((_size + 1) * 2 > _entries.size()) Grow();
    const std::size_t mask = _entries.size() - 1;
    std::size_t i = Home(a, b);
    while (_entries[i].a != 0) i = (i + 1) & mask;
    _entries[i] = Entry{a, b, 0, -1};
    ++_size;
    return _entries[i];
}

void ContactPairTable::Remove(uint64_t a, uint64_t b) {
    const std::size_t mask = _entries.size() - 1;
    std::size_t i = Home(a, b);
    while (true) {
        if (_entries[i].a == 0) return;
        if (_entries[i].a == a && _entries[i].b == b) break;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask; _entries[j].a != 0; j = (j + 1) & mask) {
        std::size_t home = Home(_entries[j].a, _entries[j].b);
        // The entry at j may fill the hole when its home is not in the cyclic range (hole, j].
        bool homeInRange = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        // With the hole at 3 and j at 5, an entry whose home is 4 stays, while one with home 3
        // would become unreachable and moves.
        if (!homeInRange) {
            _entries[hole] = _entries[j];
            hole = j;
        }
    }
    _entries[hole] = Entry{};
    --_size;
}

void ContactPairTable::Grow() {
    std::vector<Entry> old(_entries.size() * 2);
    std::swap(old, _entries);
    _size = 0;
    const std::size_t mask = _entries.size() - 1;
    // Pairs are already distinct, so reinsertion only looks for a free slot.
    for (const Entry& e : old) {
        if (e.a == 0) continue;
        std::size_t i = Home(e.a, e.b);
        while (_entries[i].a != 0) i = (i + 1) & mask;
        _entries[i] = e;
        ++_size;
    }
}

}  // namespace platform
