#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsHandle.h"

namespace platform {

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
            // Room for every slot to come free, so that releasing (a pickup destroyed during
            // play) never allocates.
            if (_free.capacity() < _slots.capacity()) _free.reserve(_slots.capacity());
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
