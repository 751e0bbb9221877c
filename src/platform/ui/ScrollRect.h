#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class RectTransform;

/// Lets a player drag a content rectangle inside a viewport (give the viewport a `RectMask2D` so
/// that what is outside is clipped). Horizontal and vertical movement are switched separately.
/// When the content is let go it glides on with its velocity, slowing by `DecelerationRate` each
/// second, if `Inertia` is on; the mouse wheel moves it by `ScrollSensitivity` a step; past its edges it
/// springs back (`Elastic`, in about `Elasticity` seconds), stops at them (`Clamped`) or goes on
/// (`Unrestricted`). Times are real time.
///
/// `NormalizedPosition` is 0 when the content's left (bottom) edge meets the viewport's and 1
/// when its right (top) edge does; writing it moves the content. Velocity in canvas units per
/// second.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementTypeEnum { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    /// The object's own rectangle unless set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementTypeEnum MovementType() const { return _movementType; }
    void SetMovementType(MovementTypeEnum type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    /// Canvas units the content moves per scroll wheel step.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    /// Stops the glide.
    void StopMovement() { _velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    /// The wheel moves the content: up shows what lies above (or, with horizontal movement only,
    /// to the left), never past its edges unless unrestricted.
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    /// Content and viewport in the viewport's own space.
    bool Measure(Bounds& content, Bounds& view) const;
    /// How far the content must move to sit inside its limits after moving by `delta`.
    Vector2 Offset(Vector2 delta) const;
    Vector2 ToViewport(Vector2 screen) const;
    void SetContentPosition(Vector2 position);

    Ref<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    MovementTypeEnum _movementType = MovementTypeEnum::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 60.0f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart, _contentStart, _previousPosition;
};

}  // namespace platform
