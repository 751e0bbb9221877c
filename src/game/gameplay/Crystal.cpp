/*
 * Turns the first contact with the trigger into one counted pickup. Awake prepares the burst and
 * hooks the end of the animation, and Start registers with the manager. The object outlives its
 * pickup until the animation reports its end.
 */
#include "game/gameplay/Crystal.h"

#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/PickupBurst.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

namespace {
/// White at alpha 150/255.
constexpr platform::Color kBurstColor{1.0f, 1.0f, 1.0f, 0.5882353f};
}  // namespace

void Crystal::Awake() {
    _emitParams = PickupBurst::Params(8.0f, 1.0f, kBurstColor);
    _animator = GetGameObject().GetComponentInChildren<platform::Animator>(true);
    if (platform::Animator* animator = _animator.Get())
        animator->AddEventHandler(kPickUpAnimationDidFinishEvent, [this] { PickUpAnimationDidFinish(); });
}

void Crystal::Start() {
    // A system set beforehand is kept; the shared one only fills the gap.
    if (!_pickedUpPS) _pickedUpPS = PickupBurst::SharedSystem();
    if (CrystalManager* manager = CrystalManager::Instance())
        manager->RegisterCrystal(*this);
    else
        platform::Log::Warning("[Crystal] No CrystalManager in the loaded scenes; '" + GetGameObject().Name() +
                               "' is not counted");
}

void Crystal::PickUpAnimationDidFinish() { platform::Destroy(GetGameObject()); }

void Crystal::OnTriggerEnter2D(platform::Collider2D& /*other*/) {
    // Contacts can still arrive while the pickup animation plays, and this keeps them from
    // counting again.
    if (_pickedUp) return;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(kPickedUpTrigger);
    PickupBurst::Emit(_pickedUpPS.Get(), _emitParams, GetTransform().Position());
    // Set before the event, so listeners already see the crystal as collected.
    _pickedUp = true;
    CrystalWasPickedUpEvent.Invoke();
}

}  // namespace game
