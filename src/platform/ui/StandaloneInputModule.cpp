/*
 * Hands processing straight to the event system's standard input and holds no state.
 */
#include "platform/ui/StandaloneInputModule.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void StandaloneInputModule::Process(EventSystem& events) { events.ProcessStandardInput(); }

}  // namespace platform
