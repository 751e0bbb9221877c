#pragma once

#include "platform/core/Component.h"

namespace platform {

class EventSystem;

/// A way of turning the frame's input into interface events. Modules sit on the event system's
/// object; each frame the event system runs the first of them, in the order they were added,
/// that is enabled and says it is supported here. A module that answers "not supported" is never
/// run. An event system without any module does the standard module's work itself.
class BaseInputModule : public Component {
public:
    /// Whether this device has the input the module reads. Asked every frame before `Process`.
    virtual bool IsModuleSupported() const { return true; }
    /// Sends this frame's events through `events`; called from the event system's per-frame step.
    virtual void Process(EventSystem& events) = 0;
};

}  // namespace platform
