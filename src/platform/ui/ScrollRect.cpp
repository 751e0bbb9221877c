/*
 * Moves a content rectangle behind a viewport by drag, wheel or normalized position, and lets it
 * coast, spring back or stop at the edges. Measure brings both rectangles into the viewport's
 * space, and Offset derives from them the correction that returns the content to its bounds;
 * dragging, the wheel and LateUpdate all use it. The velocity is shared state: LateUpdate
 * estimates it during a drag and spends it afterwards, while a new press or a wheel step clears
 * it. OnDrag depends on the starting points OnBeginDrag recorded.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// How far an elastic content follows a drag past its edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the overstretch and approaches viewSize without reaching it:
    // 100 past the edge of a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring step. The velocity is passed by reference and must be kept between
// frames; the polynomial stands in for e to the power -x. The floor on smoothTime avoids a
// division by zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime, x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The step reached or passed the target, from either side: it lands on the target exactly and
    // the velocity becomes zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetGameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Bounds& content, Bounds& view) const {
    const RectTransform* c = _content.Get();
    const RectTransform* v = Viewport();
    // False means there is nothing to measure, and the bounds are then left unset.
    if (!c || !v) return false;
    const Rect vr = v->GetRect();
    view = {{vr.x, vr.y}, {vr.XMax(), vr.YMax()}};
    // From the content's space to the canvas and from there into the viewport's space. Two
    // opposite corners suffice while the content is not turned relative to the view; min and max
    // put them in order if a negative scale swaps them.
    const Affine2 toView = v->LocalToCanvas().Inverse() * c->LocalToCanvas();
    const Rect cr = c->GetRect();
    const Vector2 a = toView.Apply({cr.x, cr.y}), b = toView.Apply({cr.XMax(), cr.YMax()});
    content = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    return true;
}

// Tests a move of delta without making it and returns what must be added to bring the content
// back. With view 0 to 100 and content 0 to 300, a delta of 20 gives -20, and a delta of -250
// leaves the high edge at 50 and gives 50.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Bounds content, view;
    if (_movementType == MovementTypeEnum::Unrestricted || !Measure(content, view)) return {};
    auto axis = [](float cMin, float cMax, float vMin, float vMax, float d) {
        cMin += d, cMax += d;
        // Content smaller than the view keeps its low edge at the view's.
        if (cMax - cMin < vMax - vMin) return vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    Vector2 offset;
    if (_horizontal) offset.x = axis(content.min.x, content.max.x, view.min.x, view.max.x, delta.x);
    if (_vertical) offset.y = axis(content.min.y, content.max.y, view.min.y, view.max.y, delta.y);
    return offset;
}

Vector2 ScrollRect::ToViewport(Vector2 screen) const {
    const RectTransform* v = Viewport();
    return v ? v->LocalToScreen().Inverse().Apply(screen) : screen;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = _content.Get();
    if (!c) return;
    Vector2 p = c->AnchoredPosition();
    // An axis that is switched off keeps its present position, whatever the caller passes.
    if (_horizontal) p.x = position.x;
    if (_vertical) p.y = position.y;
    c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds content, view;
    if (!Measure(content, view)) return {};
    auto axis = [](float cMin, float cMax, float vMin, float vMax) {
        // 0 means the low edges meet, 1 the high edges. With view 0 to 100 and content -50 to 250,
        // the range is 200 and the result 0.25. Content no larger than the view has no range to
        // divide by and gives 0 or 1.
        const float range = (cMax - cMin) - (vMax - vMin);
        if (range <= 0.0f) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / range;
    };
    return {axis(content.min.x, content.max.x, view.min.x, view.max.x),
            axis(content.min.y, content.max.y, view.min.y, view.max.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    Bounds content, view;
    RectTransform* c = _content.Get();
    if (!c || !Measure(content, view)) return;
    const float range = (content.max.x - content.min.x) - (view.max.x - view.min.x);
    // The inverse of NormalizedPosition: 0.25 with a range of 200 puts the content's low edge 50
    // below the view's. x is not clamped, so values outside 0 to 1 go past the edges.
    const float wanted = view.min.x - x * std::max(range, 0.0f);
    Vector2 p = c->AnchoredPosition();
    // Shifting by the difference works for any anchors and pivot of the content.
    p.x += wanted - content.min.x;
    c->SetAnchoredPosition(p);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    Bounds content, view;
    RectTransform* c = _content.Get();
    if (!c || !Measure(content, view)) return;
    const float range = (content.max.y - content.min.y) - (view.max.y - view.min.y);
    // 0 shows the bottom of the content and 1 its top, since y points up.
    const float wanted = view.min.y - y * std::max(range, 0.0f);
    Vector2 p = c->AnchoredPosition();
    p.y += wanted - content.min.y;
    c->SetAnchoredPosition(p);
}

// Ends coasting; an elastic return still goes on, starting from rest.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !_content) return;
    _pointerStart = ToViewport(data.position);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !IsActiveAndEnabled() || !_content) return;
    const Vector2 pointer = ToViewport(data.position);
    // Measured from the start of the drag and not from the last event, so clamped or rubber-banded
    // moves do not add up to a drift between pointer and content.
    Vector2 position{_contentStart.x + pointer.x - _pointerStart.x,
                     _contentStart.y + pointer.y - _pointerStart.y};
    const Vector2 current = _content->AnchoredPosition();
    // First the full correction, which pins the content to its edge; an elastic content then gets
    // part of the overshoot back. Pulled 100 too far in a view 100 wide, the offset is -100 and
    // the content ends about 35.5 past the edge.
    const Vector2 offset = Offset({position.x - current.x, position.y - current.y});
    position = {position.x + offset.x, position.y + offset.y};
    if (_movementType == MovementTypeEnum::Elastic) {
        Bounds content, view;
        if (Measure(content, view)) {
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.max.x - view.min.x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.max.y - view.min.y);
        }
    }
    SetContentPosition(position);
}

// The velocity is left as it is, so LateUpdate can carry the motion on.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = _content.Get();
    if (!IsActiveAndEnabled() || !c || _dragging) return;
    Vector2 steps = data.scrollDelta;
    // A wheel that only turns up and down scrolls a row that only moves sideways.
    if (_horizontal && !_vertical && std::fabs(steps.y) > std::fabs(steps.x)) steps = {-steps.y, 0.0f};
    // Up shows what lies above: the content moves down; right shows what lies to the right.
    const Vector2 delta{-steps.x * _scrollSensitivity, -steps.y * _scrollSensitivity};
    Vector2 position = c->AnchoredPosition();
    position = {position.x + delta.x, position.y + delta.y};
    // The wheel stops at the edges for elastic content too; only a drag can pull it beyond.
    if (_movementType != MovementTypeEnum::Unrestricted) {
        const Vector2 current = c->AnchoredPosition();
        const Vector2 clamp = Offset({position.x - current.x, position.y - current.y});
        position = {position.x + clamp.x, position.y + clamp.y};
    }
    _velocity = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    Vector2 position = c->AnchoredPosition();
    // A zero dt skips both blocks of motion; the velocity estimate below divides by it.
    if (!_dragging && dt > 0.0f) {
        const Vector2 offset = Offset({});
        // Pointers let one loop serve both axes and write straight into position and _velocity.
        float* axesPosition[2] = {&position.x, &position.y};
        float* axesVelocity[2] = {&_velocity.x, &_velocity.y};
        const float axesOffset[2] = {offset.x, offset.y};
        const bool enabled[2] = {_horizontal, _vertical};
        for (int a = 0; a < 2; ++a) {
            float& p = *axesPosition[a];
            float& v = *axesVelocity[a];
            if (!enabled[a]) {
                v = 0;
                continue;
            }
            if (_movementType == MovementTypeEnum::Elastic && axesOffset[a] != 0.0f) {
                // Out of bounds, the spring replaces inertia and takes over the velocity the drag
                // left.
                p = SmoothDamp(p, p + axesOffset[a], v, _elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0;
            } else if (_inertia) {
                // The rate is the fraction of speed left after one second; raising it to dt makes
                // the result independent of the frame rate. With 0.1, two steps of half a second
                // leave the same 0.1 as one full second.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movementType == MovementTypeEnum::Clamped) {
            const Vector2 current = c->AnchoredPosition();
            const Vector2 clamp = Offset({position.x - current.x, position.y - current.y});
            position = {position.x + clamp.x, position.y + clamp.y};
            // Hitting an edge ends the motion on that axis, so no stored speed keeps pushing
            // against it.
            if (clamp.x != 0) _velocity.x = 0;
            if (clamp.y != 0) _velocity.y = 0;
        }
        if (position.x != c->AnchoredPosition().x || position.y != c->AnchoredPosition().y)
            SetContentPosition(position);
    }
    if (_dragging && _inertia && dt > 0.0f) {
        const Vector2 now = c->AnchoredPosition();
        const Vector2 fresh{(now.x - _previousPosition.x) / dt, (now.y - _previousPosition.y) / dt};
        // Blends towards the newest speed to smooth out uneven pointer events: a dt of 0.02 moves
        // a fifth of the way, and from 0.1 up the new value is taken whole.
        const float k = Mathf::Clamp01(dt * 10.0f);
        _velocity = {_velocity.x + (fresh.x - _velocity.x) * k, _velocity.y + (fresh.y - _velocity.y) * k};
    }
    // Also recorded while no drag is on, so the first frame of a drag measures from a recent
    // position.
    _previousPosition = c->AnchoredPosition();
}

}  // namespace platform
