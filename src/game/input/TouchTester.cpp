/*
 * Logs the current touch count for each drag event, ignoring the event's own data.
 */
#include "game/input/TouchTester.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace game {

void TouchTester::OnDrag(platform::PointerEventData&) {
    platform::Log::Info("[TouchTester] touches: " + std::to_string(platform::Input::TouchCount()));
}

}  // namespace game
