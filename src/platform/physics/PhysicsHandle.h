#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// A weak handle to an entry of a `HandleTable`: a slot index and the slot's generation at the
/// time the handle was made. Packs into the pointer-sized user data of Box2D fixtures and joints,
/// so Box2D never holds a pointer to a component. Zero is the empty handle.
struct PhysicsHandle {
    uint32_t index = 0;       // slot index + 1, so that 0 means none
    uint32_t generation = 0;

    bool IsValid() const { return index != 0; }
    uint64_t Packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
    static PhysicsHandle Unpack(uint64_t packed) {
        return {static_cast<uint32_t>(packed & 0xffffffffu), static_cast<uint32_t>(packed >> 32)};
    }
    bool operator==(const PhysicsHandle&) const = default;
};

/// Slots of objects that Box2D refers to by handle. A released slot bumps its generation, so an
/// old handle to it resolves to null instead of to whatever takes the slot next.
template <typename T>
class HandleTable {
public:
    PhysicsHandle Acquire(T* object) {
        uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<uint32_t>(_slots.size());
            _slots.push_back({});
        }
        _slots[slot].object = object;
        return {slot + 1, _slots[slot].generation};
    }

    void Release(PhysicsHandle handle) {
        if (Resolve(handle) == nullptr) return;
        Slot& s = _slots[handle.index - 1];
        s.object = nullptr;
        ++s.generation;
        _free.push_back(handle.index - 1);
    }

    T* Resolve(PhysicsHandle handle) const {
        if (!handle.IsValid() || handle.index > _slots.size()) return nullptr;
        const Slot& s = _slots[handle.index - 1];
        return s.generation == handle.generation ? s.object : nullptr;
    }

    /// Calls `fn(T&)` for every live entry.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& s : _slots)
            if (s.object) fn(*s.object);
    }

private:
    struct Slot {
        T* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
};

}  // namespace platform
