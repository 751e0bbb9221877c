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
    explicit RoutineScheduler(const TimeState& time) : _time(time) {}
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

    // Used by the waits and by awaiting a child routine.
    void Suspend(Routine::Handle handle, RoutineWaitEnum wait, double seconds);
    void StartChild(Routine::Handle parent, Routine::Handle child);
    void Resume(Routine::Handle handle);

private:
    void Register(Routine::Handle handle);
    void StopTree(Routine::promise_type& promise);
    void Collect();
    template <typename Ready>
    void ResumeWhere(Ready ready);

    const TimeState& _time;
    std::vector<Routine::Handle> _routines;
    uint64_t _serial = 0;
    int _depth = 0;
    bool _needsCollect = false;
};

}  // namespace platform
