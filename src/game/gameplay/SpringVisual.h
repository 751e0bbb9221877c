#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class EnableOnVisible;

/// The drawn coil of a spring-mounted platform: its rings spread evenly from an anchor that
/// moves with the platform down to a fixed bottom `length + offset` below the coil. Runs only
/// while the visibility source says the platform is seen. Coils have two rings or more.
class SpringVisual : public platform::Component {
public:
    void SetRings(std::vector<platform::Ref<platform::GameObject>> rings) { _ringsTransforms = std::move(rings); }
    void SetLength(float length) { _length = length; }
    void SetOffset(float offset) { _offset = offset; }

    /// Fixes the bottom and the anchor in `target`'s space, and follows `visibility` (may be null:
    /// then it stays enabled).
    void Setup(platform::GameObject* target, EnableOnVisible* visibility);

    void Update() override;

private:
    std::vector<platform::Ref<platform::GameObject>> _ringsTransforms;
    float _length = 0.2f;
    float _offset = 0.1f;
    platform::Ref<platform::GameObject> _target;
    platform::Vector3 _startPos;
    platform::Vector3 _targetAnchor;
    platform::EventSubscription _visibility;
};

}  // namespace game
