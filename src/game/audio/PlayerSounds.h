#pragma once

#include <vector>

#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace game {

class GameSoundManager;
class GroundedCheck;
class PlayerColor;
class PlayerController;
class PlayerJump;
class SpeedUpPickupPlayerBoost;

/// On the runner: turns the runner's, the pickups' and death's events into the game sound
/// manager's sounds. It finds the runner's parts on its own object and the scene's managers
/// before its first frame. A landing into the ground under 2 units/s is silent and reaches its
/// full volume at 11/3 units/s; a wall or ceiling (normal 80° or more from up) is a body hit.
class PlayerSounds : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override { _subscriptions.clear(); }

    /// A foot of the character touched the ground (the character's animation event): a step,
    /// while grounded.
    void FootDidTouchGround();

    /// The sound a touch of ground makes: a landing (under 80° from up) or a body hit, with the
    /// gain handed to it; a landing under 2 units/s into the ground is none.
    struct ContactSound {
        enum class KindEnum { None, Landing, BodyHit };
        KindEnum kind = KindEnum::None;
        float gain = 0.0f;
    };
    static ContactSound ClassifyContact(platform::Vector2 groundNormal, platform::Vector2 previousVelocity);

    void OnJump(int jumpsSinceGrounded);
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, platform::Vector2 previousVelocity,
                                int touchingGrounds);
    void OnColorChange(QuillibarColor color, bool initialChange);

private:
    GameSoundManager* Sounds() const;

    GroundedCheck* _groundedCheck = nullptr;
    bool _skating = false;
    std::vector<platform::EventSubscription> _subscriptions;
};

}  // namespace game
