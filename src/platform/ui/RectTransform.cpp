/*
 * Computes where an interface element lies from its anchors, pivot, size delta and local
 * transform, and caches the result. Setters only store a value and raise the version; the work is
 * done in Resolve, which the placement getters call and which climbs through the parents'
 * rectangles. A result carries a stamp, and a child compares its parent's stamp with the one it
 * was built from, so a change high up reaches descendants when they are next asked. Animated
 * channels go through the same setters and so invalidate the cache as well.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <atomic>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// One counter for all elements, so no two results share a stamp. It starts at 1 because stamp 0
// means "not resolved yet".
std::atomic<uint64_t> g_nextStamp{1};

// These ids are hashed at compile time and matched in SetAnimatedFloat and GetAnimatedFloat; the
// strings must keep the documented channel names or animations stop finding them.
constexpr int kAnchoredX = Animator::StringToHash("anchoredPosition.x");
constexpr int kAnchoredY = Animator::StringToHash("anchoredPosition.y");
constexpr int kAnchorMinX = Animator::StringToHash("anchorMin.x");
constexpr int kAnchorMinY = Animator::StringToHash("anchorMin.y");
constexpr int kAnchorMaxX = Animator::StringToHash("anchorMax.x");
constexpr int kAnchorMaxY = Animator::StringToHash("anchorMax.y");
constexpr int kSizeDeltaX = Animator::StringToHash("sizeDelta.x");
constexpr int kSizeDeltaY = Animator::StringToHash("sizeDelta.y");
constexpr int kPivotX = Animator::StringToHash("pivot.x");
constexpr int kPivotY = Animator::StringToHash("pivot.y");

// Exact comparison, so even the smallest tween step counts as a change.
bool SameVector(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    // Storing an equal value leaves the version alone, which keeps the cached placement of this
    // element and its descendants valid.
    if (SameVector(v, _anchorMin)) return;
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (SameVector(v, _anchorMax)) return;
    _anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (SameVector(v, _anchoredPosition)) return;
    _anchoredPosition = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (SameVector(v, _sizeDelta)) return;
    _sizeDelta = v;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (SameVector(v, _pivot)) return;
    _pivot = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const {
    // With position 10, size 100 and pivot 0.5, the low offset is 10 - 50 = -40 and the high one
    // 10 + 50 = 60.
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {_anchoredPosition.x + _sizeDelta.x * (1.0f - _pivot.x),
            _anchoredPosition.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the low edge and keeps the high one. The offset is worked out before the setters
    // change the fields it depends on. From position 10, size 100, pivot 0.5, setting -20 gives
    // offset 20, size 80 and position 20: the edges are now -20 and 60.
    const Vector2 offset{v.x - OffsetMin().x, v.y - OffsetMin().y};
    SetSizeDelta({_sizeDelta.x - offset.x, _sizeDelta.y - offset.y});
    SetAnchoredPosition({_anchoredPosition.x + offset.x * (1.0f - _pivot.x),
                         _anchoredPosition.y + offset.y * (1.0f - _pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: the low edge stays. From the same start, setting 80 gives offset 20, size
    // 120 and position 20, so the edges are -40 and 80.
    const Vector2 offset{v.x - OffsetMax().x, v.y - OffsetMax().y};
    SetSizeDelta({_sizeDelta.x + offset.x, _sizeDelta.y + offset.y});
    SetAnchoredPosition(
        {_anchoredPosition.x + offset.x * _pivot.x, _anchoredPosition.y + offset.y * _pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(AxisEnum axis, float size) {
    // The size is the anchors' share of the parent plus the delta; keep the share.
    const Rect rect = Resolve().rect;
    const bool horizontal = axis == AxisEnum::Horizontal;
    // For anchors 0.25 to 0.75 in a parent 400 wide and a delta of -20, the width is 180 and the
    // share 180 + 20 = 200; asking for 150 stores a delta of -50.
    const float parentPart = horizontal ? rect.width - _sizeDelta.x : rect.height - _sizeDelta.y;
    Vector2 sd = _sizeDelta;
    (horizontal ? sd.x : sd.y) = size - parentPart;
    SetSizeDelta(sd);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    SetAnchors(anchorMin, anchorMax);
    SetPivot(pivot);
    SetAnchoredPosition(anchoredPosition);
    SetSizeDelta(sizeDelta);
}

void RectTransform::Stretch(float inset) {
    // The inset counts once per side: 10 gives a delta of -20, split evenly by the centred pivot.
    // Any earlier pivot and position are overwritten.
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2.0f * inset, -2.0f * inset});
}

// Returns the cached placement, rebuilding it first if an input changed. The reference points at
// the cache itself, so a later call may change what it shows.
const RectTransform::Resolved& RectTransform::Resolve() const {
    const Transform& transform = GetTransform();
    Rect parentRect;
    Affine2 parentToCanvas;
    uint64_t parentStamp = 0;
    Canvas* canvas = nullptr;
    const void* parentKey = nullptr;
    // A canvas on this object takes precedence over the parent, so it starts a new root. Refresh
    // runs before its size and stamp are read.
    if (Canvas* own = _ownCanvas.Get()) {
        own->Refresh();
        const Vector2 size = own->Size();
        parentRect = {0, 0, size.x, size.y};
        parentStamp = own->_stamp;
        canvas = own;
        parentKey = own;
    } else if (Transform* parent = transform.Parent()) {
        // Only the direct parent is asked. If it has no RectTransform, the parent area stays empty
        // and the canvas null, even if a canvas exists further up.
        if (const RectTransform* parentRectTransform =
                parent->GetGameObject().GetComponent<RectTransform>()) {
            const Resolved& p = parentRectTransform->Resolve();
            parentRect = p.rect;
            parentToCanvas = p.toCanvas;
            parentStamp = p.stamp;
            canvas = p.canvas;
            parentKey = parentRectTransform;
        }
    }
    // All inputs must match. The parent's identity is compared as well as its stamp, because a
    // stamp alone does not tell which object it came from.
    if (_resolved.stamp != 0 && _resolved.parentStamp == parentStamp && _resolved.version == _version &&
        _resolved.transformVersion == transform.Version() && _resolved.parent == parentKey)
        return _resolved;

    // True only for an object with its own canvas; its anchors, pivot and local transform are then
    // ignored.
    if (canvas && parentKey == canvas) {
        // A canvas's own rectangle is the screen, its origin at the bottom left.
        _resolved.rect = parentRect;
        _resolved.toCanvas = Affine2{};
    } else {
        Place(parentRect, parentToCanvas);
    }
    _resolved.canvas = canvas;
    _resolved.parentStamp = parentStamp;
    _resolved.version = _version;
    _resolved.transformVersion = transform.Version();
    _resolved.parent = parentKey;
    // The new stamp is what makes children rebuild when they next resolve.
    _resolved.stamp = g_nextStamp++;
    return _resolved;
}

void RectTransform::Place(Rect parentRect, const Affine2& parentToCanvas) const {
    const Transform& transform = GetTransform();
    // Anchors 0 to 1 in a parent 400 wide with a delta of -20 give 380; where both anchors are
    // equal the size is the delta alone.
    const Vector2 size{(_anchorMax.x - _anchorMin.x) * parentRect.width + _sizeDelta.x,
                       (_anchorMax.y - _anchorMin.y) * parentRect.height + _sizeDelta.y};
    const Vector2 anchorReference{
        parentRect.x + Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x) * parentRect.width,
        parentRect.y + Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y) * parentRect.height};
    const Vector3 local = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    const float angle = transform.LocalEulerAngles().z;
    const Vector2 pivotAt{anchorReference.x + _anchoredPosition.x + local.x,
                          anchorReference.y + _anchoredPosition.y + local.y};
    // The order matters: a point is scaled, then turned, then moved. The element's origin is its
    // pivot, so turning and scaling happen about the pivot. Steps that would change nothing are
    // skipped.
    Affine2 place = Affine2::Translation(pivotAt);
    if (angle != 0.0f) place = place * Affine2::Rotation(angle);
    if (scale.x != 1.0f || scale.y != 1.0f) place = place * Affine2::Scale(scale.x, scale.y);

    _resolved.rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    _resolved.toCanvas = parentToCanvas * place;
}

Rect RectTransform::GetRect() const { return Resolve().rect; }

Affine2 RectTransform::LocalToCanvas() const { return Resolve().toCanvas; }

Affine2 RectTransform::LocalToScreen() const {
    const Resolved& r = Resolve();
    // Without a canvas the scale is 1, so the result stays in unscaled units.
    const float scale = r.canvas ? r.canvas->ScaleFactor() : 1.0f;
    return Affine2::Scale(scale, scale) * r.toCanvas;
}

Vector2 RectTransform::ScreenPoint() const { return LocalToScreen().Apply({0, 0}); }

Rect RectTransform::ScreenRect() const {
    const Affine2 m = LocalToScreen();
    const Rect r = GetRect();
    // All four corners are needed, since in a turned element any of them may be the outermost: a
    // 100 by 100 square turned by 45 degrees has a box about 141 wide.
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.XMax(), r.YMax()}),
                                m.Apply({r.x, r.YMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::GetCanvas() const { return Resolve().canvas; }

// Each channel is one component, so the whole vector is read, one component replaced and the
// vector passed to its setter. An unknown id changes nothing and returns false.
bool RectTransform::SetAnimatedFloat(int id, float value) {
    Vector2 v;
    if (id == kAnchoredX || id == kAnchoredY) {
        v = _anchoredPosition;
        (id == kAnchoredX ? v.x : v.y) = value;
        SetAnchoredPosition(v);
    } else if (id == kAnchorMinX || id == kAnchorMinY) {
        v = _anchorMin;
        (id == kAnchorMinX ? v.x : v.y) = value;
        SetAnchorMin(v);
    } else if (id == kAnchorMaxX || id == kAnchorMaxY) {
        v = _anchorMax;
        (id == kAnchorMaxX ? v.x : v.y) = value;
        SetAnchorMax(v);
    } else if (id == kSizeDeltaX || id == kSizeDeltaY) {
        v = _sizeDelta;
        (id == kSizeDeltaX ? v.x : v.y) = value;
        SetSizeDelta(v);
    } else if (id == kPivotX || id == kPivotY) {
        v = _pivot;
        (id == kPivotX ? v.x : v.y) = value;
        SetPivot(v);
    } else {
        return false;
    }
    return true;
}

// For an unknown id, value is left as it was and the result is false.
bool RectTransform::GetAnimatedFloat(int id, float& value) const {
    if (id == kAnchoredX)
        value = _anchoredPosition.x;
    else if (id == kAnchoredY)
        value = _anchoredPosition.y;
    else if (id == kAnchorMinX)
        value = _anchorMin.x;
    else if (id == kAnchorMinY)
        value = _anchorMin.y;
    else if (id == kAnchorMaxX)
        value = _anchorMax.x;
    else if (id == kAnchorMaxY)
        value = _anchorMax.y;
    else if (id == kSizeDeltaX)
        value = _sizeDelta.x;
    else if (id == kSizeDeltaY)
        value = _sizeDelta.y;
    else if (id == kPivotX)
        value = _pivot.x;
    else if (id == kPivotY)
        value = _pivot.y;
    else
        return false;
    return true;
}

}  // namespace platform
