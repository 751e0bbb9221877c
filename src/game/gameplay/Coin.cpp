#include "game/gameplay/Coin.h"

#include "game/gameplay/CoinManager.h"
#include "game/gameplay/PickupBurst.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void Coin::Awake() { _emitParams = PickupBurst::Params(2.0f, 1.0f, _color); }

void Coin::Start() {
    // Nothing to do per frame until collected.
    SetResting(!_pickedUp);
    if (!_pickedUpPS) _pickedUpPS = PickupBurst::SharedSystem();
    if (CoinManager* manager = CoinManager::Instance())
        manager->RegisterCoin(*this);
    else
        platform::Log::Warning("[Coin] No CoinManager in the loaded scenes; '" + GetGameObject().Name() +
                               "' is not counted");
}

void Coin::Update() {
    if (_pickedUp && platform::Time::CurrentTimeAsDouble() >= _destroyTime)
        platform::Destroy(GetGameObject());
}

void Coin::OnTriggerEnter2D(platform::Collider2D& /*other*/) {
    // Any collider that reaches the trigger collects; the layer matrix keeps it to the runner.
    if (_pickedUp) return;
    PickupBurst::PlayCollected(_deathAnimation.Get(), _pickedUpPS.Get(), _emitParams,
                               GetTransform().Position());
    _pickedUp = true;
    // A timer rather than a routine: this runs inside a physics report, which must not allocate.
    _destroyTime = platform::Time::CurrentTimeAsDouble() + kDestroyDelay;
    SetResting(false);
    CoinWasPickedUpEvent.Invoke();
}

}  // namespace game
