/*
 * Throws bursts of debris from two object pools. A burst turns the impact speed into a number of
 * pieces, gives each a randomised velocity and spin, and hands them one by one to the single-piece
 * overload, which takes a root from the pool and launches the piece on it. Pieces come back
 * through a callback installed when the factory makes them. Templates belong before Start, whose
 * prewarming relies on the factories built from them.
 */
#include "game/visuals/GroundHitDebrisManager.h"

#include <cmath>
#include <limits>

#include "game/util/CosmeticRandomPoints.h"
#include "game/visuals/GroundHitDebris.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

namespace {

// Wraps a template so that each piece hands its root back to `pool`, ready to fly again.
ObjectPool::Factory Pooled(GroundHitDebrisManager::Template make, ObjectPool* pool) {
    // Captures the pool by raw pointer, so the pool must stay at its address for as long as its
    // pieces can come back.
    return [make = std::move(make), pool]() -> platform::GameObject& {
        platform::GameObject& root = make();
        if (GroundHitDebris* piece = root.GetComponentInChildren<GroundHitDebris>(true)) {
            platform::Ref<platform::GameObject> rootRef(&root);
            platform::Ref<GroundHitDebris> pieceRef(piece);
            piece->SetRecycle([pool, rootRef, pieceRef] {
                GroundHitDebris* p = pieceRef.Get();
                platform::GameObject* r = rootRef.Get();
                if (!p || !r) return;
                // The flight moved the child and not the root. Without this reset the next flight
                // would begin where this one ended, because OnEnable takes its start from the
                // local position.
                p->GetTransform().SetLocalPosition({});
                p->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
                pool->Return(*r);
            });
        }
        return root;
    };
}

}  // namespace

void GroundHitDebrisManager::SetTemplates(Template blue, Template red) {
    _bluePool.SetFactory(Pooled(std::move(blue), &_bluePool));
    _redPool.SetFactory(Pooled(std::move(red), &_redPool));
}

void GroundHitDebrisManager::Start() {
    _bluePool.Prewarm(kPrewarmPerColor);
    _redPool.Prewarm(kPrewarmPerColor);
}

int GroundHitDebrisManager::PieceCount(float hitVelocity) {
    // A hit at 5 gives (5 - 1.5) * 2 = 7 pieces and one at 2 gives a single piece; anything
    // slower, negative values included, gives none.
    const int count = static_cast<int>((hitVelocity - 1.5f) * 2.0f);
    return count < 1 ? 0 : count;
}

void GroundHitDebrisManager::SpawnGroundDebris(QuillibarColor color, platform::Vector2 point,
                                               platform::Vector2 n, float hitVelocity,
                                               platform::Vector2 playerVelocity) {
    platform::Vector2 tangential;
    // A zero normal has no direction to normalise; the burst then goes without the runner's share
    // of the velocity.
    if (n.SqrMagnitude() >= std::numeric_limits<float>::min()) {
        // The normal turned by a quarter. On flat ground, (0, 1) becomes (1, 0), so a runner
        // moving at (8, -5) contributes (8, 0) and the falling part is dropped.
        const platform::Vector2 along = platform::Vector2{n.y, -n.x}.Normalized();
        tangential = along * platform::Vector2::Dot(playerVelocity, along);
    }
    const int count = PieceCount(hitVelocity);
    for (int i = 0; i < count; ++i) {
        const platform::Vector3 u = CosmeticRandomPoints::OnUnitSphere();
        const float r = platform::CosmeticRandom::Range(0.6f, 0.8f);
        const float c = hitVelocity * 0.23f + 0.4f;
        const float z = platform::CosmeticRandom::Value() < 0.5f ? 0.7f : -0.7f;
        // The absolute values keep the random part from cancelling the push out of the ground. For
        // a hit at 5, c is 1.55, so on flat ground pieces rise at 1.55 to 3.1.
        const platform::Vector3 velocity{tangential.x * r + c * (n.x + std::fabs(u.x)),
                                         tangential.y * r + c * (n.y + std::fabs(u.y)), z};
        const platform::Vector2 w = CosmeticRandomPoints::InsideUnitCircle();
        // The random point lies within the unit circle, so the spin stays within 360 degrees per
        // second.
        SpawnGroundDebris(color, {point.x, point.y, 0.0f}, velocity, {360.0f * w.x, 360.0f * w.y, 0.0f});
    }
}

platform::GameObject* GroundHitDebrisManager::SpawnGroundDebris(QuillibarColor color,
                                                                platform::Vector3 position,
                                                                platform::Vector3 velocity,
                                                                platform::Vector3 torque) {
    ObjectPool& pool = color == QuillibarColor::Blue ? _bluePool : _redPool;
    platform::GameObject* root = pool.Spawn(position);
    if (!root) return nullptr;
    if (GroundHitDebris* piece = root->GetComponentInChildren<GroundHitDebris>()) {
        // Set on every spawn, since a reused piece still holds the speed and spin its last flight
        // ended with.
        piece->SetVelocity(velocity);
        piece->SetTorque(torque);
    }
    return root;
}

}  // namespace game
