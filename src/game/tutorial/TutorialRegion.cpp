/*
 * Supplies the empty default message and the interval test behind the region lookup.
 */
#include "game/tutorial/TutorialRegion.h"

#include "platform/core/Transform.h"

namespace game {

const std::string& TutorialRegion::LocalizedText(MessageWordingEnum) const {
    // Static, because the reference returned must outlive the call.
    static const std::string kNone;
    return kNone;
}

bool TutorialRegion::Contains(float x) const {
    const float start = GetTransform().Position().x;
    return start < x && x < start + _settings.width;
}

}  // namespace game
