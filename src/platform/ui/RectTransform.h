#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Affine2.h"

namespace platform {

class Canvas;

/// The rectangle of an interface element, placed in its parent's rectangle by anchors and
/// offsets: the anchors (fractions of the parent's rectangle, `anchorMin` at the bottom left,
/// `anchorMax` at the top right) make a reference area; `sizeDelta` is how much larger the
/// element is than that area, and `anchoredPosition` moves its pivot from the point of the
/// area the pivot fraction names. The object's `Transform` then moves the element by its local
/// position (canvas units), and turns and scales it about its pivot, so tweens of local position
/// and scale work on interface elements as on any object.
///
/// Units are canvas units (see `Canvas`), y up. The element's own space has its origin at its
/// pivot. Placement is resolved when asked for and kept until the element, an ancestor, the
/// screen or the canvas scale changes; it never touches the renderer.
///
/// An element outside any canvas (detached) has an empty parent area and is not drawn.
/// Animated channels: "anchoredPosition.x/y", "anchorMin.x/y", "anchorMax.x/y",
/// "sizeDelta.x/y", "pivot.x/y".
class RectTransform : public Component {
public:
    enum class AxisEnum { Horizontal, Vertical };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    /// The bottom-left corner's offset from the bottom-left anchor, and the top-right corner's
    /// from the top-right anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(AxisEnum axis, float size);

    /// Shorthand: anchors, pivot, position and size in one call.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);
    /// Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    /// The element's rectangle in its own space (origin at the pivot).
    Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    /// From the element's own space to its canvas (canvas units, origin at the canvas's bottom
    /// left).
    Affine2 LocalToCanvas() const;
    /// From its own space to screen pixels (origin at the bottom left).
    Affine2 LocalToScreen() const;
    /// The pivot in screen pixels.
    Vector2 ScreenPoint() const;
    /// The bounding box of the element's rectangle in screen pixels.
    Rect ScreenRect() const;
    /// The canvas the element is drawn on, or null when it is not under one.
    Canvas* GetCanvas() const;

    bool SetAnimatedFloat(int propertyId, float value) override;
    bool GetAnimatedFloat(int propertyId, float& value) const override;

private:
    friend class Canvas;
    struct Resolved {
        Rect rect;
        Affine2 toCanvas;
        Canvas* canvas = nullptr;
        uint64_t parentStamp = 0;
        uint64_t version = 0;
        uint64_t transformVersion = 0;
        const void* parent = nullptr;
        uint64_t stamp = 0;  // bumped whenever the result changes
    };
    void Changed() { ++_version; }
    const Resolved& Resolve() const;
    void Place(Rect parentRect, const Affine2& parentToCanvas) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    uint64_t _version = 1;
    Ref<Canvas> _ownCanvas;  // set by a canvas on this object
    mutable Resolved _resolved;
};

}  // namespace platform
