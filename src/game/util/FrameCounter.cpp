/*
 * Reports the total that Update has built up by then.
 */
#include "game/util/FrameCounter.h"

#include <string>

#include "platform/core/Log.h"

namespace game {

void FrameCounter::OnDestroy() { platform::Log::Info("NUMBER OF FRAMES: " + std::to_string(_frames)); }

}  // namespace game
