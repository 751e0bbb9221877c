#pragma once

#include "platform/core/Component.h"

namespace game {

/// Counts frames; logs the count when destroyed.
class FrameCounter : public platform::Component {
public:
    void Update() override { ++_frames; }
    void OnDestroy() override;
    int Frames() const { return _frames; }

private:
    int _frames = 0;
};

}  // namespace game
