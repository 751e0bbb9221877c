/*
 * Redirects controller moves from this button by changing the current event system's selection,
 * and for sideways moves also hands the same event to the newly selected object's move handler.
 */
#include "game/ui/LeaderBoardButtonEventHandler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace game {

void LeaderBoardButtonEventHandler::OnMove(platform::AxisEventData& data) {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (!events) return;
    platform::GameObject* first = events->FirstSelectedGameObject();
    switch (data.moveDir) {
        case platform::MoveDirectionEnum::Left:
        case platform::MoveDirectionEnum::Right:
            // The selection changes before the move is forwarded, so the receiver handles it as
            // the selected object.
            events->SetSelectedGameObject(first);
            platform::ExecuteEvents::Execute<platform::IMoveHandler>(
                first, [&data](platform::IMoveHandler& handler) { handler.OnMove(data); });
            break;
        case platform::MoveDirectionEnum::Up:
            events->SetSelectedGameObject(first);
            break;
        case platform::MoveDirectionEnum::Down:
            // An inactive object is refused because selecting it would leave the controller on
            // something the player cannot see.
            if (platform::GameObject* below = _below.Get(); below && below->ActiveInHierarchy())
                events->SetSelectedGameObject(below);
            break;
        default:
            break;
    }
}

}  // namespace game
