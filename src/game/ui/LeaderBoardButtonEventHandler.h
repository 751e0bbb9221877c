#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

namespace game {

/// On a level panel's leaderboard button: controller moves left or right go back to the
/// event system's first-selected object (the level row) and page it on; up only goes back to it;
/// down does nothing. The button itself should not navigate on its own.
class LeaderBoardButtonEventHandler : public platform::Component, public platform::IMoveHandler {
public:
    void OnMove(platform::AxisEventData& data) override;
};

}  // namespace game
