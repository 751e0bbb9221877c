#pragma once

#include "platform/ui/BaseInputModule.h"

namespace platform {

/// The desktop's module: fingers, the mouse, keys and pads, as `EventSystem` describes them.
class StandaloneInputModule : public BaseInputModule {
public:
    void Process(EventSystem& events) override;
};

}  // namespace platform
