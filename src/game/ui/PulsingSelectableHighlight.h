#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"

namespace game {

/// Shows which element a controller has selected: it grows to 1.5 times its size while
/// selected and goes back to its size when deselected.
class PulsingSelectableHighlight : public platform::Component,
                                   public platform::ISelectHandler,
                                   public platform::IDeselectHandler {
public:
    void OnSelect(platform::BaseEventData& data) override;
    void OnDeselect(platform::BaseEventData& data) override;
};

}  // namespace game
