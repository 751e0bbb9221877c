#pragma once

#include <cstddef>

namespace testsupport {

/// Counts calls of the global operator new made by the thread that made the counter (every test
/// executable links the counting replacement): what a frame run on that thread allocates, whatever
/// worker threads do meanwhile.
class AllocationCounter {
public:
    AllocationCounter();
    /// Allocations by this thread since this counter was made; ask from the same thread.
    std::size_t Count() const;

private:
    std::size_t _start;
};

/// Allocations by every thread of the process.
std::size_t TotalAllocations();
/// Allocations by the calling thread.
std::size_t ThreadAllocations();

/// Called on the allocating thread for every counted allocation while set (null: none). It
/// must not allocate with operator new itself.
using AllocationObserver = void (*)();
void SetAllocationObserver(AllocationObserver observer);

}  // namespace testsupport
