/*
 * Keeps a group's opacity within 0 to 1 and lets animation read and write it through the "alpha"
 * channel, answering false for other channel ids.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/anim/Animator.h"
#include "platform/core/Math.h"

namespace platform {

namespace {
constexpr int kAlphaId = Animator::StringToHash("alpha");
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

bool CanvasGroup::SetAnimatedFloat(int id, float value) {
    if (id != kAlphaId) return false;
    SetAlpha(value);
    return true;
}

bool CanvasGroup::GetAnimatedFloat(int id, float& value) const {
    if (id != kAlphaId) return false;
    value = _alpha;
    return true;
}

}  // namespace platform
