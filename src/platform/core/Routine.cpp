#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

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

bool RoutineHandle::IsRunning() const {
    auto control = _control.lock();
    return control && control->promise && !control->promise->done && !control->promise->stopped;
}

void detail::SuspendRoutine(Routine::Handle handle, RoutineWaitEnum wait, double seconds) {
    Application::Current().Routines().Suspend(handle, wait, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (Routine::Handle handle : _routines) {
        handle.promise().control->promise = nullptr;
        handle.destroy();
    }
}

void RoutineScheduler::Register(Routine::Handle handle) {
    auto& promise = handle.promise();
    promise.control = std::make_shared<RoutineControl>(RoutineControl{&promise});
    _routines.push_back(handle);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    if (!routine.IsValid()) return {};
    Routine::Handle handle = routine.Release();
    handle.promise().owner = &owner;
    handle.promise().name = name;
    Register(handle);
    RoutineHandle result(handle.promise().control);
    Resume(handle);
    return result;
}

void RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    auto& childPromise = child.promise();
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
    promise.condition = nullptr;
    promise.running = true;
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
    promise.suspendSerial = ++_serial;
    promise.suspendFrame = _time.frameCount;
    if (wait == RoutineWaitEnum::ScaledSeconds) promise.wakeTime = _time.CurrentTime() + seconds;
    if (wait == RoutineWaitEnum::RealSeconds) promise.wakeTime = _time.realtimeSinceStartup + seconds;
}

void RoutineScheduler::StopTree(Routine::promise_type& promise) {
    if (promise.stopped || promise.done) return;
    promise.stopped = true;
    _needsCollect = true;
    if (promise.child) StopTree(promise.child.promise());
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto control = handle._control.lock();
    if (!control || !control->promise) return;
    StopTree(*control->promise);
    if (_depth == 0) Collect();
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (Routine::Handle handle : _routines) {
        auto& promise = handle.promise();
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
    auto finished = [](Routine::Handle handle) {
        auto& promise = handle.promise();
        if (promise.running || !(promise.done || promise.stopped)) return false;
        promise.control->promise = nullptr;
        handle.destroy();
        return true;
    };
    std::erase_if(_routines, finished);
}

template <typename Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    const uint64_t passSerial = _serial;
    ++_depth;
    // Routines started during the pass are appended and were not waiting when it began.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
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

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWaitEnum::EndOfFrame; });
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t count = 0;
    for (Routine::Handle handle : _routines) count += !handle.promise().done && !handle.promise().stopped;
    return count;
}

}  // namespace platform
