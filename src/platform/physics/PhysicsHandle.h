#pragma once

#include <cstdint>

namespace platform {

/// A weak handle to an entry of a `HandleTable`: a slot index and the slot's generation at the
/// time the handle was made. Packs into the pointer-sized user data of Box2D fixtures and joints,
/// so Box2D never holds a pointer to a component. Zero is the empty handle.
struct PhysicsHandle {
    uint32_t index = 0;  // slot index + 1, so that 0 means none
    uint32_t generation = 0;

    bool IsValid() const { return index != 0; }
    uint64_t Packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
    static PhysicsHandle Unpack(uint64_t packed) {
        return {static_cast<uint32_t>(packed & 0xffffffffu), static_cast<uint32_t>(packed >> 32)};
    }
    bool operator==(const PhysicsHandle&) const = default;
};

}  // namespace platform
