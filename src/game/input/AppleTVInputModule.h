#pragma once

#include "platform/ui/BaseInputModule.h"

namespace game {

/// The TV remote's input module. There is no TV remote on this platform: it says it is not
/// supported, so the event system never runs it, and it sends nothing if asked.
class AppleTVInputModule : public platform::BaseInputModule {
public:
    bool IsModuleSupported() const override { return false; }
    void Process(platform::EventSystem&) override {}
};

}  // namespace game
