/*
 * Writes absolute scales on selection and deselection, so a scale given to this element elsewhere
 * is overwritten.
 */
#include "game/ui/PulsingSelectableHighlight.h"

#include "platform/core/Transform.h"

namespace game {

void PulsingSelectableHighlight::OnSelect(platform::BaseEventData&) {
    GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
}

void PulsingSelectableHighlight::OnDeselect(platform::BaseEventData&) {
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game
