#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"

namespace game {

/// On a level panel's leaderboard button: controller moves left or right go back to the
/// event system's first-selected object (the level row) and page it on; up only goes back to it;
/// down selects the object set below it, when there is one and it shows, else does nothing. The
/// button itself should not navigate on its own.
class LeaderBoardButtonEventHandler : public platform::Component, public platform::IMoveHandler {
public:
    void OnMove(platform::AxisEventData& data) override;
    void SetBelow(platform::GameObject* below) { _below = below; }

private:
    platform::Ref<platform::GameObject> _below;
};

}  // namespace game
