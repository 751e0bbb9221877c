/*
 * Carries out a component's switches and routine calls: flag changes are recorded here, then the
 * current application refits its step lists, and routines go to its scheduler with the component
 * as owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Until the component is awake on an active object, only the flag changes, with no callback.
    if (!_awoken || !_gameObject->ActiveInHierarchy() || IsDestroyRequested()) return;
    if (enabled && !_enableNotified) {
        // Marked, and the step lists refitted, before the callback, so an OnEnable that calls
        // SetEnabled(false) gets its matching OnDisable and stays out of the lists.
        _enableNotified = true;
        Application::Current()._startsMayBeDue = true;
        Application::Current().UpdateStepping(*this);
        OnEnable();
    } else if (!enabled && _enableNotified) {
        _enableNotified = false;
        Application::Current().UpdateStepping(*this);
        OnDisable();
    }
}

void Component::SetResting(bool resting) {
    if (_resting == resting) return;
    _resting = resting;
    Application::Current().UpdateStepping(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    // Only the object's activity counts, so a disabled component can still start routines.
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Error("A routine cannot start on '" + _gameObject->Name() + "': the object is inactive");
        return {};
    }
    return Application::Current().Routines().Start(*this, std::move(routine), name);
}

void Component::StopRoutine(const RoutineHandle& handle) { Application::Current().Routines().Stop(handle); }

void Component::StopRoutine(std::string_view name) {
    Application::Current().Routines().StopNamed(*this, name);
}

void Component::StopAllRoutines() { Application::Current().Routines().StopOwner(*this); }

}  // namespace platform
