#pragma once

#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class MeshRenderer;
class Rigidbody2D;
}  // namespace platform

namespace game {

class PlayerColor;

/// The runner's body wears the runner's colour: red with stripes or blue with dots, like the
/// ground it may touch, changed by every colour change. The body also squashes a little as it
/// rises and falls. Lives on the runner's character object; the colour and the body are the
/// parent runner's.
class RunnerLook : public platform::Component {
public:
    void SetBodyRenderer(platform::MeshRenderer* body) { _body = body; }

    void Start() override;
    void LateUpdate() override;

    /// Puts a colour's material values on the body now.
    void ShowColor(QuillibarColor color);

private:
    platform::Ref<platform::MeshRenderer> _body;
    platform::Ref<platform::Rigidbody2D> _rigidbody;
    platform::EventSubscription _colorSubscription;
    float _squash = 0.0f;
};

}  // namespace game
