#pragma once

#include "platform/core/Object.h"
#include "platform/ui/BaseInputModule.h"

namespace game {

/// Chooses the interface's input module of a scene when it is created: on this platform the
/// standard module (fingers, mouse, keys, pads) is enabled; the TV remote's module is left as it
/// is (it says it is not supported here, so it never runs anyway).
class InputModuleSelector : public platform::Component {
public:
    void SetModules(platform::BaseInputModule* standaloneInputModule,
                    platform::BaseInputModule* appleTVInputModule) {
        _standaloneInputModule = standaloneInputModule;
        _appleTVInputModule = appleTVInputModule;
    }
    void Awake() override;

private:
    platform::Ref<platform::BaseInputModule> _standaloneInputModule;
    platform::Ref<platform::BaseInputModule> _appleTVInputModule;
};

}  // namespace game
