#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/gameplay/CastHitInfo2D.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics2D.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// Knows what the runner touches. Keeps a table of every object the runner's collider is in
/// contact with (contact point, normal, tag), raises an event for each newly touched object, for
/// touching grounds of different tags at once, and for touching nothing any more. Once per
/// physics step it casts a short circle down from the body's origin (the runner's feet) to find
/// the normal of the ground right below, which wins over the contact normals, and remembers the
/// body's velocity so that listeners to a new contact learn the speed from before the impact.
///
/// The table takes every collision the physics reports for the runner, whatever the layer (the
/// layer matrix decides what collides); only the cast uses the ground layer mask. Triggers never
/// enter it. Nothing is allocated per step or per contact: the 16 entries and the 8-hit cast
/// buffer live as long as the component.
///
/// Needs a `Rigidbody2D` on its object, found at creation.
class GroundedCheck : public platform::Component {
public:
    static constexpr int kMaxNumberOfTouchingGrounds = 16;
    static constexpr int kMaxCastHits = 8;
    /// World units.
    static constexpr float kDefaultRadius = 0.075f;
    static constexpr float kDefaultGroundNormalCheckDistance = 0.01f;

    /// A new object is touched: the table entry (valid only during the call), the body's velocity
    /// stored in the last physics step (before the impact), and the number of touching grounds.
    platform::Event<const CastHitInfo2D&, platform::Vector2, int> GroundCollisionEnterEvent;
    /// The touched objects do not all carry the same tag. Raised after the enter event.
    platform::Event<> TouchingMultipleSurfacesWithDifferentTagsEvent;
    /// The runner touches nothing any more. Never raised at start.
    platform::Event<> NotGroundedEvent;

    /// Scene configuration: the layers the downward cast sees (a bit per layer).
    void SetGroundLayerMask(int layerMask) { _groundLayerMask = layerMask; }
    int GroundLayerMask() const { return _groundLayerMask; }
    /// World units.
    void SetRadius(float radius) { _radius = radius; }
    float Radius() const { return _radius; }
    void SetGroundNormalCheckDistance(float distance) { _groundNormalCheckDistance = distance; }
    float GroundNormalCheckDistance() const { return _groundNormalCheckDistance; }

    bool IsGrounded() const { return _numberOfTouchingGrounds > 0; }
    int NumberOfTouchingGrounds() const { return _numberOfTouchingGrounds; }
    /// The normal found by this step's cast; without a cast hit, the normal of the last valid
    /// entry; zero when nothing is touched.
    platform::Vector2 GroundNormal() const;
    /// Tag of the last valid entry; empty when nothing is touched. Valid until the table changes.
    std::string_view GroundTag() const;
    /// Contact point of the last valid entry; zero when nothing is touched.
    platform::Vector2 GroundHitPos() const;
    /// Entry `index` of the valid ones, 0 ≤ index < `NumberOfTouchingGrounds`.
    const CastHitInfo2D& TouchingGround(int index) const {
        return _castHitInfo2D[static_cast<std::size_t>(index)];
    }

    /// The first hit's normal, replaced by any later one whose y is strictly greater (the most
    /// upward-facing wins, the earlier on a tie); none without hits.
    static std::optional<platform::Vector2> MostUpwardNormal(std::span<const platform::RaycastHit2D> hits);

    /// The contact table's handling of a collision beginning with `object` at the given first
    /// contact point and normal (what `OnCollisionEnter2D` feeds it).
    void HandleContactBegin(platform::GameObject& object, platform::Vector2 point, platform::Vector2 normal);
    /// The table's handling of the end of a collision with `object` (what `OnCollisionExit2D`
    /// feeds it). The object is only compared, never read.
    void HandleContactEnd(const platform::GameObject& object);

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnCollisionExit2D(const platform::Collision2D& collision) override;

private:
    int FindEntry(const platform::GameObject& object) const;

    int _groundLayerMask = 0;
    float _radius = kDefaultRadius;
    float _groundNormalCheckDistance = kDefaultGroundNormalCheckDistance;
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
    int _numberOfTouchingGrounds = 0;
    std::array<CastHitInfo2D, kMaxNumberOfTouchingGrounds> _castHitInfo2D;
    std::array<platform::RaycastHit2D, kMaxCastHits> _raycastHits{};
    std::optional<platform::Vector2> _circleCastNormal;
    platform::Vector2 _prevRigidbody2DVelocity;
    bool _reportedFullTable = false;
};

}  // namespace game
