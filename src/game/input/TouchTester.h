#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

namespace game {

/// A testing aid: on every drag over its object it logs how many fingers are on the screen
/// ("[TouchTester] touches: 2"). The object needs a graphic that takes rays.
class TouchTester : public platform::Component, public platform::IDragHandler {
public:
    void OnDrag(platform::PointerEventData& data) override;
};

}  // namespace game
