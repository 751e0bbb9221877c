#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UIKinds.h"

namespace platform {

/// Settings over an element's whole subtree: `Alpha` multiplies the opacity of every graphic
/// under it (groups nest by multiplying), `Interactable` off makes every selectable under it
/// non-interactable, and `BlocksRaycasts` off lets pointer rays pass through the subtree to what
/// lies beneath. A disabled group has no effect. Animated channel: "alpha".
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddKindBits(UIKinds::kCanvasGroup); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    bool SetAnimatedFloat(int propertyId, float value) override;
    bool GetAnimatedFloat(int propertyId, float& value) const override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Clips the drawing and the pointer rays of its element's subtree to the element's rectangle
/// (a scroll view's viewport). Clips nest by intersecting. Works on unrotated elements.
class RectMask2D : public Component {
public:
    RectMask2D() { AddKindBits(UIKinds::kRectMask); }
};

}  // namespace platform
