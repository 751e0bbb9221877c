/*
 * Replaces the global operator new and delete of the program it is linked into, so that
 * allocations made through them are counted before malloc or aligned_alloc serves them. Allocate
 * and AllocateAligned both call Count first, which raises a process-wide total and a per-thread
 * one and then calls the observer, if one is set. AllocationCounter remembers its thread's total
 * when made and later reports the difference.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
// Kept per thread as well, so that a count of what a frame allocates is not disturbed by worker
// threads (the file writer, audio renders) allocating at the same time.
thread_local std::size_t t_allocations = 0;
std::atomic<testsupport::AllocationObserver> g_observer{nullptr};

// Runs inside operator new, so an observer that used operator new would come straight back here
// and recurse. Requests that then fail are counted too.
void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (auto observer = g_observer.load(std::memory_order_relaxed)) observer();
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which the next line would take for a failure, while operator new
    // has to return a real pointer for zero bytes.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    std::size_t a = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // become (20 + 15) / 16 * 16 = 32. Zero stays 0, so one whole alignment unit is asked for
    // instead.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form reports failure by null; bad_alloc leaving a noexcept function would end the
    // program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// free takes memory from malloc and aligned_alloc alike, so the aligned and sized forms below can
// all share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace testsupport {
std::size_t TotalAllocations() { return g_allocations.load(std::memory_order_relaxed); }
std::size_t ThreadAllocations() { return t_allocations; }
void SetAllocationObserver(AllocationObserver observer) { g_observer.store(observer); }
AllocationCounter::AllocationCounter() : _start(ThreadAllocations()) {}
std::size_t AllocationCounter::Count() const { return ThreadAllocations() - _start; }
}  // namespace testsupport
