#pragma once

namespace platform {

class RenderBackend;

/// A module that draws over the cameras' picture every frame (the interface toolkit). The
/// render module calls the first installed one after the last camera, before the frame ends.
class ScreenPass {
public:
    virtual ~ScreenPass() = default;
    virtual void DrawScreen(RenderBackend& backend) = 0;
};

}  // namespace platform
