/*
 * Turns collision begin and end reports into a compact table of touched objects and into events,
 * and adds a downward cast in each physics step. The first _numberOfTouchingGrounds entries are
 * the valid ones, and the tag and position queries read the last of them. FixedUpdate refreshes
 * the cast normal and the remembered velocity, which the enter event hands to its listeners. Awake
 * has to run first, since it finds the body and reserves the tag buffers.
 */
#include "game/gameplay/GroundedCheck.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void GroundedCheck::Awake() {
    _rigidbody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    if (!_rigidbody2D) platform::Log::Error("[GroundedCheck] no Rigidbody2D on " + GetGameObject().Name());
    // Reserved up front so that storing a tag within this capacity during a physics report does
    // not allocate.
    for (CastHitInfo2D& entry : _castHitInfo2D) entry.colliderTag.reserve(CastHitInfo2D::kTagCapacity);
}

std::optional<platform::Vector2> GroundedCheck::MostUpwardNormal(
    std::span<const platform::RaycastHit2D> hits) {
    if (hits.empty()) return std::nullopt;
    platform::Vector2 best = hits.front().normal;
    for (const platform::RaycastHit2D& hit : hits.subspan(1))
        if (hit.normal.y > best.y) best = hit.normal;
    return best;
}

void GroundedCheck::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidbody2D.Get();
    if (!body) return;
    const int hitCount = platform::Physics2D::CircleCast(body->Position(), _radius, platform::Vector2::Down(),
                                                         _groundNormalCheckDistance, _raycastHits.data(),
                                                         kMaxCastHits, _groundLayerMask);
    // A negative count is turned into 0 before the cast to an unsigned size, where it would become
    // huge.
    _circleCastNormal = MostUpwardNormal(std::span<const platform::RaycastHit2D>(
        _raycastHits.data(), static_cast<std::size_t>(hitCount > 0 ? hitCount : 0)));
    _prevRigidbody2DVelocity = body->Velocity();
}

platform::Vector2 GroundedCheck::GroundNormal() const {
    // The cast result is independent of the contact table, so a normal can be returned while
    // IsGrounded() is false.
    if (_circleCastNormal) return *_circleCastNormal;
    if (_numberOfTouchingGrounds > 0)
        return _castHitInfo2D[static_cast<std::size_t>(_numberOfTouchingGrounds - 1)].normal;
    return platform::Vector2::Zero();
}

std::string_view GroundedCheck::GroundTag() const {
    if (_numberOfTouchingGrounds <= 0) return {};
    return _castHitInfo2D[static_cast<std::size_t>(_numberOfTouchingGrounds - 1)].colliderTag;
}

platform::Vector2 GroundedCheck::GroundHitPos() const {
    if (_numberOfTouchingGrounds <= 0) return platform::Vector2::Zero();
    return _castHitInfo2D[static_cast<std::size_t>(_numberOfTouchingGrounds - 1)].pos;
}

namespace {

/// Member by member, so that both tags keep their reserved buffers.
void SwapEntries(CastHitInfo2D& a, CastHitInfo2D& b) {
    std::swap(a.normal, b.normal);
    std::swap(a.pos, b.pos);
    a.colliderTag.swap(b.colliderTag);
    std::swap(a.touchedObject, b.touchedObject);
    std::swap(a.touchedObjectKey, b.touchedObjectKey);
}

}  // namespace

int GroundedCheck::FindEntry(const platform::GameObject& object) const {
    // Compares addresses only, so the stored key is never dereferenced.
    for (int i = 0; i < _numberOfTouchingGrounds; ++i)
        if (_castHitInfo2D[static_cast<std::size_t>(i)].touchedObjectKey == &object) return i;
    return -1;
}

void GroundedCheck::HandleContactBegin(platform::GameObject& object, platform::Vector2 point,
                                       platform::Vector2 normal) {
    int index = FindEntry(object);
    if (index < 0) {
        if (_numberOfTouchingGrounds >= kMaxNumberOfTouchingGrounds) {
            // Levels are not built to reach this; the contact is dropped and the table stays whole.
            if (!_reportedFullTable) {
                platform::Log::Warning("[GroundedCheck] contact table full, ignoring contacts beyond " +
                                       std::to_string(kMaxNumberOfTouchingGrounds));
                // Never cleared, so the warning appears at most once per component.
                _reportedFullTable = true;
            }
            return;
        }
        // The new entry goes right behind the valid ones: with 2 in the table it takes index 2 and
        // the count becomes 3.
        index = _numberOfTouchingGrounds++;
        CastHitInfo2D& fresh = _castHitInfo2D[static_cast<std::size_t>(index)];
        fresh.touchedObject.Reset();
        // The null key marks the entry as new for the check below. An object already in the table
        // keeps its key, so only its point and normal are refreshed and no enter event is raised.
        fresh.touchedObjectKey = nullptr;
    }

    CastHitInfo2D& entry = _castHitInfo2D[static_cast<std::size_t>(index)];
    entry.pos = point;
    entry.normal = normal;
    if (entry.touchedObjectKey == nullptr) {
        entry.touchedObject = &object;
        entry.touchedObjectKey = &object;
        entry.colliderTag.assign(object.Tag());
        GroundCollisionEnterEvent.Invoke(entry, _prevRigidbody2DVelocity, _numberOfTouchingGrounds);
    }

    // The enter listeners may have changed the table (a teleport does not, but stay safe).
    if (_numberOfTouchingGrounds >= 2) {
        // Comparing with the first entry is enough to find any difference: tags A, A, B stop at i
        // = 2. The check also runs when an existing entry was merely refreshed.
        const std::string& first = _castHitInfo2D[0].colliderTag;
        for (int i = 1; i < _numberOfTouchingGrounds; ++i) {
            if (_castHitInfo2D[static_cast<std::size_t>(i)].colliderTag != first) {
                TouchingMultipleSurfacesWithDifferentTagsEvent.Invoke();
                break;
            }
        }
    }
}

void GroundedCheck::HandleContactEnd(const platform::GameObject& object) {
    const int index = FindEntry(object);
    // The object may be unknown because its contact was dropped while the table was full; the
    // valid entries then stay as they are.
    if (index < 0) {
        if (_numberOfTouchingGrounds == 0) NotGroundedEvent.Invoke();
        return;
    }
    const int last = _numberOfTouchingGrounds - 1;
    // Moving the last entry into the gap keeps the valid ones contiguous, but not in order of
    // contact: removing A from A, B, C leaves C, B, and B is now the last valid entry.
    if (_numberOfTouchingGrounds > 1 && index != last)
        SwapEntries(_castHitInfo2D[static_cast<std::size_t>(index)],
                    _castHitInfo2D[static_cast<std::size_t>(last)]);
    CastHitInfo2D& removed = _castHitInfo2D[static_cast<std::size_t>(last)];
    removed.touchedObject.Reset();
    removed.touchedObjectKey = nullptr;
    --_numberOfTouchingGrounds;
    if (_numberOfTouchingGrounds == 0) NotGroundedEvent.Invoke();
}

void GroundedCheck::OnCollisionEnter2D(const platform::Collision2D& collision) {
    platform::Vector2 point;
    platform::Vector2 normal;
    // A report without contact points still enters the object in the table, with the default point
    // and normal.
    if (collision.contactCount > 0) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    HandleContactBegin(collision.GetGameObject(), point, normal);
}

void GroundedCheck::OnCollisionExit2D(const platform::Collision2D& collision) {
    HandleContactEnd(collision.GetGameObject());
}

}  // namespace game
