#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A collectible crystal of the level: a trigger on the Pickups layer with an animator. Collected
/// by the first collider that enters it; registers with the scene's `CrystalManager` before its
/// first frame.
///
/// On pickup the animator gets the trigger "PickedUp"; the pickup animation ends with the clip
/// event "PickUpAnimationDidFinish", which destroys the crystal's object. Without an animator
/// (or an animation that never ends) the crystal stays, collected, until the scene ends.
class Crystal : public platform::Component {
public:
    static constexpr const char* kPickedUpTrigger = "PickedUp";
    static constexpr const char* kPickUpAnimationDidFinishEvent = "PickUpAnimationDidFinish";

    /// Raised once, when the crystal is collected.
    platform::Event<> CrystalWasPickedUpEvent;

    bool PickedUp() const { return _pickedUp; }

    /// Called by the end of the pickup animation: destroys the crystal's object.
    void PickUpAnimationDidFinish();

    /// The shared burst system of the scene's effects. Optional; without it no burst is emitted.
    void SetPickedUpParticleSystem(platform::ParticleSystem* system) { _pickedUpPS = system; }
    const platform::ParticleSystem::EmitParams& EmitParams() const { return _emitParams; }

    /// Finds the animator on this object or its children and listens to its pickup animation.
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::ParticleSystem> _pickedUpPS;
    bool _pickedUp = false;
    platform::ParticleSystem::EmitParams _emitParams;
};

}  // namespace game
