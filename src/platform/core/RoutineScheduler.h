#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

struct TimeState;

/// Runs the routines of one application. Routines are resumed in the order they were started.
/// Waiting costs no allocation: a suspended routine only records what it waits for.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    void Stop(const RoutineHandle& handle);
    void StopNamed(const Component& owner, std::string_view name);
    void StopOwner(const Component& owner);
    void StopAll();

    /// Routines waiting for a fixed step.
    void ResumeFixedStep();
    /// Routines waiting for the next frame, a time or a condition.
    void ResumeFrame();
    /// Routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    std::size_t RunningCount() const;
    bool IsRunning(const RoutineHandle& handle) const;

    // Used by the waits and by awaiting a child routine.
    void Suspend(Routine::Handle handle, RoutineWaitEnum wait, double seconds);
    void StartChild(Routine::Handle parent, Routine::Handle child);
    void Resume(Routine::Handle handle);

private:
    void Register(Routine::Handle handle);
    void Release(Routine::Handle handle);
    Routine::promise_type* Resolve(const RoutineHandle& handle) const;
    void StopTree(Routine::promise_type& promise);
    void Collect();
    template <typename Ready>
    void ResumeWhere(Ready ready);

    // A handle names a slot and the slot's generation; a freed slot bumps its generation.
    struct ControlSlot {
        Routine::promise_type* promise = nullptr;
        uint32_t generation = 1;
    };

    const TimeState& _time;
    const uint64_t _id;
    std::vector<Routine::Handle> _routines;
    std::vector<ControlSlot> _controls;
    std::vector<uint32_t> _freeControls;
    uint64_t _serial = 0;
    int _depth = 0;
    bool _needsCollect = false;
};

}  // namespace platform
