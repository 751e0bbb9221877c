#pragma once

#include <cstddef>

namespace testsupport {

/// Counts calls of the global operator new in this process (every test executable links the
/// counting replacement).
class AllocationCounter {
public:
    AllocationCounter();
    /// Allocations since this counter was made.
    std::size_t Count() const;

private:
    std::size_t _start;
};

std::size_t TotalAllocations();

}  // namespace testsupport
