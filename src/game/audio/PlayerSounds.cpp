/*
 * Connects gameplay events to calls on the game sound manager. Start subscribes to whichever
 * runner components and scene managers exist, and the handlers call the sound manager directly or
 * through the On methods. The flying sound starts with a jump and ends on ground contact, at the
 * jump's finish or on death. The skating sound needs both the boost and the ground, so a flag
 * remembers the boost while the runner is in the air.
 */
#include "game/audio/PlayerSounds.h"

#include <algorithm>

#include "game/audio/GameSoundManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "platform/core/GameObject.h"

namespace game {

// Asked for anew at each event, so an absent manager only costs that sound.
GameSoundManager* PlayerSounds::Sounds() const { return GameSoundManager::Instance(); }

void PlayerSounds::Start() {
    platform::GameObject& runner = GetGameObject();
    // At most twelve subscriptions are added below, so the list does not reallocate while it
    // fills.
    _subscriptions.reserve(16);
    // The handlers capture this component, so their subscriptions must not outlive it; the member
    // list holds them until OnDestroy clears it.
    auto add = [this](platform::EventSubscription s) { _subscriptions.push_back(std::move(s)); };
    if (auto* jump = runner.GetComponent<PlayerJump>()) {
        add(jump->PlayerDidJumpEvent.Subscribe([this](int jumps) { OnJump(jumps); }));
        add(jump->PlayerDidFinishJumpEvent.Subscribe([this] {
            if (auto* s = Sounds()) s->StopFlyingSound();
        }));
    }
    _groundedCheck = runner.GetComponent<GroundedCheck>();
    if (_groundedCheck) {
        add(_groundedCheck->GroundCollisionEnterEvent.Subscribe(
            [this](const CastHitInfo2D& hit, platform::Vector2 velocity, int count) {
                OnGroundCollisionEnter(hit, velocity, count);
            }));
        // Stops the sound but leaves the skating flag set, so the next contact can start it again.
        add(_groundedCheck->NotGroundedEvent.Subscribe([this] {
            if (auto* s = Sounds()) s->StopSkatingSound();
        }));
    }
    if (auto* color = runner.GetComponent<PlayerColor>())
        add(color->PlayerColorDidChangeEvent.Subscribe(
            [this](QuillibarColor c, bool initial) { OnColorChange(c, initial); }));
    if (auto* controller = runner.GetComponent<PlayerController>()) {
        add(controller->PlayerDidPerformLateColorSwitchBoostEvent.Subscribe([this] {
            if (auto* s = Sounds()) s->PlayLateColorSwitchSound();
        }));
        add(controller->PlayerDidHitDeadlyElementEvent.Subscribe([this](PlayerController&) {
            if (auto* s = Sounds()) {
                s->StopFlyingSound();
                s->StopSkatingSound();
                s->PlayDeathSound();
            }
        }));
    }
    if (auto* boost = runner.GetComponent<SpeedUpPickupPlayerBoost>()) {
        add(boost->SkatingDidStartEvent.Subscribe([this] {
            // Set even in the air: a boost that begins there makes no sound until the runner
            // lands.
            _skating = true;
            if (_groundedCheck && _groundedCheck->IsGrounded())
                if (auto* s = Sounds()) s->StartSkatingSound();
        }));
        add(boost->SkatingDidFinishEvent.Subscribe([this] {
            _skating = false;
            if (auto* s = Sounds()) s->StopSkatingSound();
        }));
    }
    if (auto* coins = CoinManager::Instance())
        add(coins->CoinWasPickedUpEvent.Subscribe([this] {
            if (auto* s = Sounds()) s->PlayCoinPickupSound();
        }));
    if (auto* crystals = CrystalManager::Instance())
        add(crystals->CrystalWasPickedUpEvent.Subscribe([this] {
            if (auto* s = Sounds()) s->PlayCrystalPickupSound();
        }));
    if (auto* speedUps = SpeedUpPickupManager::Instance())
        add(speedUps->SpeedUpWasPickedUpEvent.Subscribe([this](SpeedUpPickup::SpeedUpPickupTypeEnum type) {
            auto* s = Sounds();
            if (!s) return;
            if (type == SpeedUpPickup::SpeedUpPickupTypeEnum::Skate) s->PlaySkatePickupSound();
            if (type == SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt) s->PlayBoltPickupSound();
        }));
}

void PlayerSounds::FootDidTouchGround() {
    if (_groundedCheck && _groundedCheck->IsGrounded())
        if (auto* s = Sounds()) s->PlayStepSound();
}

void PlayerSounds::OnJump(int jumpsSinceGrounded) {
    GameSoundManager* s = Sounds();
    if (!s) return;
    // At a count of 0 the ground check tells a jump off the ground from one begun in the air.
    // Without a ground check it sounds like the latter.
    if (jumpsSinceGrounded > 0)
        s->PlayeDoubleJump();
    else if (_groundedCheck && _groundedCheck->IsGrounded())
        s->PlayJumpStart();
    else
        s->PlayJumpFromNowhere();
    s->StartFlyingSound();
}

PlayerSounds::ContactSound PlayerSounds::ClassifyContact(platform::Vector2 normal,
                                                         platform::Vector2 previousVelocity) {
    const float angle = platform::Vector2::Angle(normal, {0.0f, 1.0f});
    // Only the speed along the normal counts, so motion along the surface adds nothing. With
    // normal (0, 1) and velocity (8, -3) the speed is 3.
    const float speed = std::fabs(platform::Vector2::Dot(previousVelocity, normal));
    if (angle < 80.0f) {
        // Speed 3 gives 0.6 and, squared, a gain of 0.36; squaring keeps soft landings quiet.
        const float g = std::clamp((speed - 2.0f) * 0.6f, 0.0f, 1.0f);
        if (g > 0.0f) return {ContactSound::KindEnum::Landing, g * g};
        return {};
    }
    // A body hit has no silent threshold: speed 1 already gives a gain of 0.36, and 5/3 or more
    // gives 1.
    const float g = std::min(speed * 0.6f, 1.0f);
    return {ContactSound::KindEnum::BodyHit, g * g};
}

void PlayerSounds::OnGroundCollisionEnter(const CastHitInfo2D&, platform::Vector2 previousVelocity, int) {
    GameSoundManager* s = Sounds();
    if (!s) return;
    const platform::Vector2 normal = _groundedCheck ? _groundedCheck->GroundNormal() : platform::Vector2{};
    const ContactSound sound = ClassifyContact(normal, previousVelocity);
    if (sound.kind == ContactSound::KindEnum::Landing) s->PlayLanding(sound.gain);
    if (sound.kind == ContactSound::KindEnum::BodyHit) s->PlayBodyHit(sound.gain);
    // Comes after either kind of contact and after a silent landing too, since the flight is over
    // in each case.
    s->StopFlyingSound();
    if (_skating) s->StartSkatingSound();
}

void PlayerSounds::OnColorChange(QuillibarColor color, bool initialChange) {
    // The first colour is a setup, not a switch, and stays silent.
    if (initialChange) return;
    GameSoundManager* s = Sounds();
    if (!s) return;
    if (color == QuillibarColor::Blue)
        s->PlayColorSwitchSound0();
    else
        s->PlayColorSwitchSound1();
}

}  // namespace game
