/*
 * Runs coroutines that pause across frames. Starting one registers its handle and runs it at once
 * to its first wait; Suspend records in the promise what it waits for, and the three resume passes
 * continue those whose wait is met. Stopping only marks a routine, and Collect later destroys
 * finished and stopped frames. Collect runs only at depth zero, when no resume or pass is on the
 * stack, so code further up never loses a frame it still uses.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

// Rethrows the exception only to reach its message, then swallows it. The coroutine goes on to its
// final suspend, so to the scheduler it counts as done, like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine '") + name + "' stopped by an exception: " + e.what());
    } catch (...) {
        Log::Error(std::string("Routine '") + name + "' stopped by an exception");
    }
}

void Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    promise.done = true;
    promise.running = false;
    Handle parent = std::exchange(promise.parent, {});
    if (parent) {
        // Unlinked before the child's frame can be collected; otherwise StopTree would follow a
        // dangling handle from the parent.
        parent.promise().child = {};
        if (!parent.promise().stopped && parent.promise().wait == RoutineWaitEnum::Child)
            Application::Current().Routines().Resume(parent);
    }
}

bool Routine::await_suspend(Handle parent) {
    Handle child = Release();
    Application::Current().Routines().StartChild(parent, child);
    // The child may have finished within its first run; then the parent goes straight on.
    return parent.promise().wait == RoutineWaitEnum::Child;
}

namespace {
// Recycled coroutine frames, by size in steps of 64 bytes. A freed block keeps the pointer to
// the next free block of its size in its first bytes.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;

    ~FramePool() {
        for (void*& head : _heads)
            while (head) {
                // The link lives inside the block, so it has to be read before the block is freed.
                void* next = *static_cast<void**>(head);
                ::operator delete(head);
                head = next;
            }
    }
    // Rounds up to whole granules: 64 bytes give class 1, 65 give class 2, and 2048 give class 32,
    // the largest one pooled.
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    void* Take(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c == 0 || c > kClasses) return ::operator new(size);
        if (void* block = _heads[c - 1]) {
            _heads[c - 1] = *static_cast<void**>(block);
            return block;
        }
        // Allocates the full class size rather than the requested one, so the block can later
        // serve any request of its class: 100 bytes take a 128-byte block.
        return ::operator new(c* kGranule);
    }
    // The size has to be the one passed to Take, since it alone decides which list receives the
    // block.
    void Give(void* block, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c == 0 || c > kClasses) {
            ::operator delete(block);
            return;
        }
        *static_cast<void**>(block) = _heads[c - 1];
        _heads[c - 1] = block;
    }

private:
    void* _heads[kClasses] = {};
};

FramePool& Frames() {
    static FramePool pool;
    return pool;
}

// Ids start at 1, so a default-made RoutineHandle, whose scheduler is 0, never matches a
// scheduler.
uint64_t NextSchedulerId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Take(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Frames().Give(frame, size);
}

bool RoutineHandle::IsRunning() const {
    Application* app = Application::CurrentOrNull();
    return app && app->Routines().IsRunning(*this);
}

RoutineScheduler::RoutineScheduler(const TimeState& time) : _time(time), _id(NextSchedulerId()) {}

// A handle resolves only in the scheduler that issued it and while its slot keeps the same
// generation. If slot 3 is freed at generation 1 and reused at 2, the old handle gives null
// instead of the new routine.
Routine::promise_type* RoutineScheduler::Resolve(const RoutineHandle& handle) const {
    if (handle._scheduler != _id || handle._slot >= _controls.size()) return nullptr;
    const ControlSlot& slot = _controls[handle._slot];
    return slot.generation == handle._generation ? slot.promise : nullptr;
}

// A finished or stopped routine can still be in the list awaiting Collect, so resolving the handle
// is not enough.
bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Routine::promise_type* promise = Resolve(handle);
    return promise && !promise->done && !promise->stopped;
}

void detail::SuspendRoutine(Routine::Handle handle, RoutineWaitEnum wait, double seconds) {
    Application::Current().Routines().Suspend(handle, wait, seconds);
}

// Children are registered in the same list as their parents, so destroying each entry once covers
// whole trees.
RoutineScheduler::~RoutineScheduler() {
    for (Routine::Handle handle : _routines) handle.destroy();
}

void RoutineScheduler::Register(Routine::Handle handle) {
    auto& promise = handle.promise();
    uint32_t slot;
    if (!_freeControls.empty()) {
        slot = _freeControls.back();
        _freeControls.pop_back();
    } else {
        slot = static_cast<uint32_t>(_controls.size());
        _controls.push_back({});
        // The free list can hold at most one entry per slot, so matching the capacity here means
        // Release never has to allocate.
        if (_freeControls.capacity() < _controls.capacity()) _freeControls.reserve(_controls.capacity());
    }
    _controls[slot].promise = &promise;
    promise.controlSlot = slot;
    _routines.push_back(handle);
}

void RoutineScheduler::Release(Routine::Handle handle) {
    ControlSlot& slot = _controls[handle.promise().controlSlot];
    slot.promise = nullptr;
    ++slot.generation;
    _freeControls.push_back(handle.promise().controlSlot);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    if (!routine.IsValid()) return {};
    Routine::Handle handle = routine.Release();
    handle.promise().owner = &owner;
    handle.promise().name = name;
    Register(handle);
    // Slot and generation are read before the first run, because Resume may collect the routine,
    // freeing its frame and bumping the generation.
    const uint32_t slot = handle.promise().controlSlot;
    RoutineHandle result(_id, slot, _controls[slot].generation);
    Resume(handle);
    return result;
}

void RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    auto& childPromise = child.promise();
    // The child shares its parent's owner, so StopOwner matches both, and its name, so log
    // messages carry the name the tree was started with.
    childPromise.owner = parent.promise().owner;
    childPromise.name = parent.promise().name;
    childPromise.parent = parent;
    parent.promise().child = child;
    parent.promise().wait = RoutineWaitEnum::Child;
    parent.promise().running = false;
    Register(child);
    Resume(child);
    if (childPromise.done) parent.promise().wait = RoutineWaitEnum::None;
    parent.promise().running = parent.promise().wait == RoutineWaitEnum::None;
}

void RoutineScheduler::Resume(Routine::Handle handle) {
    auto& promise = handle.promise();
    if (promise.done || promise.stopped) return;
    promise.wait = RoutineWaitEnum::None;
    // The predicate data may live in the awaiter, which can end once the coroutine continues, so
    // the condition is dropped first.
    promise.condition = nullptr;
    promise.running = true;
    // The raised depth holds off Collect while the coroutine runs, so the promise can still be
    // read afterwards even if the routine finished or stopped itself.
    ++_depth;
    handle.resume();
    --_depth;
    if (promise.wait == RoutineWaitEnum::None) promise.running = false;
    if (_depth == 0 && _needsCollect) Collect();
}

void RoutineScheduler::Suspend(Routine::Handle handle, RoutineWaitEnum wait, double seconds) {
    auto& promise = handle.promise();
    promise.wait = wait;
    promise.running = false;
    // The serial tells a resume pass whether this wait began before or during it; the frame number
    // keeps ResumeFrame from ending a wait in the frame that began it.
    promise.suspendSerial = ++_serial;
    promise.suspendFrame = _time.frameCount;
    if (wait == RoutineWaitEnum::ScaledSeconds) promise.wakeTime = _time.CurrentTime() + seconds;
    if (wait == RoutineWaitEnum::RealSeconds) promise.wakeTime = _time.realtimeSinceStartup + seconds;
}

// Marks the routine and the chain of children it awaits, never its parent. A routine that stops
// itself still runs on to its next wait; the mark only prevents further resumes.
void RoutineScheduler::StopTree(Routine::promise_type& promise) {
    if (promise.stopped || promise.done) return;
    promise.stopped = true;
    _needsCollect = true;
    if (promise.child) StopTree(promise.child.promise());
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    Routine::promise_type* promise = Resolve(handle);
    if (!promise) return;
    StopTree(*promise);
    if (_depth == 0) Collect();
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (Routine::Handle handle : _routines) {
        auto& promise = handle.promise();
        // Children carry the same name, so only top-level routines are matched and StopTree
        // reaches the rest.
        if (promise.owner == &owner && !promise.parent && promise.name == name) StopTree(promise);
    }
    if (_depth == 0) Collect();
}

void RoutineScheduler::StopOwner(const Component& owner) {
    for (Routine::Handle handle : _routines)
        if (handle.promise().owner == &owner) StopTree(handle.promise());
    if (_depth == 0) Collect();
}

void RoutineScheduler::StopAll() {
    for (Routine::Handle handle : _routines) StopTree(handle.promise());
    if (_depth == 0) Collect();
}

void RoutineScheduler::Collect() {
    _needsCollect = false;
    auto finished = [this](Routine::Handle handle) {
        auto& promise = handle.promise();
        // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
        // kept.
        if (promise.running || !(promise.done || promise.stopped)) return false;
        // Release reads the slot number from the promise, which lives in the frame, so it has to
        // come before destroy.
        Release(handle);
        handle.destroy();
        return true;
    };
    std::erase_if(_routines, finished);
}

template <typename Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    // A wait begun during the pass gets a higher serial and is left for a later one: with 7 here,
    // a new wait gets 8 or more and is skipped.
    const uint64_t passSerial = _serial;
    // Keeps a nested Resume from collecting, which would erase entries from the list being walked.
    ++_depth;
    // Routines started during the pass are appended and were not waiting when it began.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        // Copied out by index because a resumed routine may start others, and appending can move
        // the vector's storage.
        Routine::Handle handle = _routines[i];
        auto& promise = handle.promise();
        if (promise.done || promise.stopped || promise.running) continue;
        if (promise.wait == RoutineWaitEnum::None || promise.wait == RoutineWaitEnum::Child) continue;
        if (promise.suspendSerial > passSerial) continue;
        if (ready(promise)) Resume(handle);
    }
    --_depth;
    if (_depth == 0) {
        bool anyFinished = _needsCollect;
        // Only stopping sets _needsCollect, so routines that ended by themselves have to be looked
        // for here.
        for (Routine::Handle handle : _routines) anyFinished |= handle.promise().done;
        if (anyFinished) Collect();
    }
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWaitEnum::FixedStep; });
}

namespace {
// Waits are given in single-precision seconds and clocks add up frame times, so a wait of
// 0.1 s would otherwise miss the frame that ends at 0.1 s by a rounding error.
constexpr double kWakeSlack = 1e-5;
}  // namespace

void RoutineScheduler::ResumeFrame() {
    const TimeState& time = _time;
    ResumeWhere([&time](const Routine::promise_type& p) {
        // Holds for timed waits too, so a wait of 0 seconds still lasts until a later frame.
        if (p.suspendFrame >= time.frameCount) return false;
        switch (p.wait) {
            case RoutineWaitEnum::NextFrame:
                return true;
            case RoutineWaitEnum::ScaledSeconds:
                return time.time + kWakeSlack >= p.wakeTime;
            case RoutineWaitEnum::RealSeconds:
                return time.realtimeSinceStartup + kWakeSlack >= p.wakeTime;
            case RoutineWaitEnum::Condition:
                return p.condition && p.condition(p.conditionData);
            default:
                return false;
        }
    });
}

// There is no frame check here, so a wait begun earlier in a frame can end in that same frame.
void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWaitEnum::EndOfFrame; });
}

// Counts each routine of a tree: a parent waiting on its child makes two.
std::size_t RoutineScheduler::RunningCount() const {
    std::size_t count = 0;
    for (Routine::Handle handle : _routines) count += !handle.promise().done && !handle.promise().stopped;
    return count;
}

}  // namespace platform
