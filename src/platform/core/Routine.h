#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class Component;
class RoutineScheduler;

enum class RoutineWaitEnum : uint8_t {
    None,           // running, or ready to run
    NextFrame,      // resumed after the next frame's steps
    EndOfFrame,     // resumed at the end of this frame
    FixedStep,      // resumed in the next fixed step
    ScaledSeconds,  // resumed once scaled time reaches the wake time
    RealSeconds,    // resumed once real time reaches the wake time
    Condition,      // resumed after a frame's steps once the condition holds
    Child,          // resumed when the awaited routine finishes
};

/// A routine: a C++20 coroutine that waits across frames. Write it as a function returning
/// `Routine` that uses `co_await` on the waits below, and start it with
/// `Component::StartRoutine`. Awaiting another `Routine` runs it and continues once it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWaitEnum wait = RoutineWaitEnum::None;
        bool done = false;
        bool stopped = false;
        bool running = false;
        double wakeTime = 0.0;
        uint64_t suspendSerial = 0;
        int suspendFrame = 0;
        bool (*condition)(const void*) = nullptr;
        const void* conditionData = nullptr;
        Handle parent;
        Handle child;
        Component* owner = nullptr;
        std::string name;
        uint32_t controlSlot = 0;

        // Frames come from a pool of recycled blocks, so that starting a routine during play
        // (a respawn, a fade) allocates nothing once the pool holds a block of its size.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// A routine never started is destroyed with this object; a started one belongs to the scheduler.
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from another: the child runs at once and the parent continues when it ends.
    bool await_ready() const noexcept { return !_handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

/// Names a started routine; reads as not running once it ended or was stopped, or once the
/// application that ran it is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    RoutineHandle(uint64_t scheduler, uint32_t slot, uint32_t generation)
        : _scheduler(scheduler), _slot(slot), _generation(generation) {}

    uint64_t _scheduler = 0;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// --- Waits ---------------------------------------------------------------------------------

namespace detail {
void SuspendRoutine(Routine::Handle handle, RoutineWaitEnum wait, double seconds);
}

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWaitEnum::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWaitEnum::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWaitEnum::FixedStep, 0.0);
    }
    void await_resume() const noexcept {}
};

/// Waits for seconds of scaled time: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWaitEnum::ScaledSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits for seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWaitEnum::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits until the condition holds, checked after each frame's steps (first in the next frame).
template <typename Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().condition = [](const void* data) {
            return static_cast<bool>((*static_cast<const Predicate*>(data))());
        };
        h.promise().conditionData = &predicate;
        detail::SuspendRoutine(h, RoutineWaitEnum::Condition, 0.0);
    }
    void await_resume() const noexcept {}
};

/// Waits while the condition holds.
template <typename Predicate>
auto WaitWhile(Predicate predicate) {
    return WaitUntil([p = std::move(predicate)]() { return !p(); });
}

}  // namespace platform
