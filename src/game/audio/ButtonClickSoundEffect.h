#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventData.h"

namespace game {

/// On a button: its click plays the menu's button click. After a click with a pointer (a tap or
/// the mouse) it clears the event system's selection and first-selected element in the next
/// frame, so that no button stays highlighted after a tap; after keys or a controller it leaves
/// the selection alone, so the menu stays navigable.
class ButtonClickSoundEffect : public platform::Component, public platform::IPointerClickHandler {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override { _clickSubscription.Reset(); }
    void OnPointerClick(platform::PointerEventData& data) override;

private:
    platform::EventSubscription _clickSubscription;
    bool _clearSelection = false;
};

}  // namespace game
