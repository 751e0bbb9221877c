#pragma once

namespace testsupport {

/// Builds `components` components in the current application that step every frame and fixed
/// step, fire an event, and keep routines waiting on every kind of wait. Used by the steady
/// frame test and the frame-loop benchmark.
void BuildBusyScene(int components);
/// Event calls made by the busy scene so far.
long BusyEventCount();

}  // namespace testsupport
