/*
 * Draws a spring's rings along a straight line between two ends captured once by `Setup`: a fixed
 * world point and a point stored in the platform's own space, which `Update` turns back into world
 * space before it places the rings.
 */
#include "game/gameplay/SpringVisual.h"

#include <algorithm>

#include "game/util/EnableOnVisible.h"
#include "platform/core/GameObject.h"

namespace game {

void SpringVisual::Setup(platform::GameObject* target, EnableOnVisible* visibility) {
    platform::Transform& t = GetTransform();
    _target = target;
    // Reads the length and offset as they are now, so set both before calling `Setup`.
    _startPos = t.TransformPoint({0.0f, -_length - _offset, 0.0f});
    if (target)
        _targetAnchor = target->GetTransform().InverseTransformPoint(t.Position() - platform::Vector3{0.0f, _offset, 0.0f});
    if (visibility) {
        SetEnabled(false);
        _visibility = visibility->VisibilityChangedEvent.Subscribe([this](bool visible) { SetEnabled(visible); });
    }
}

void SpringVisual::Update() {
    platform::GameObject* target = _target.Get();
    // A single ring would make `last` zero and the division below 0/0.
    if (!target || _ringsTransforms.size() < 2) return;
    const platform::Vector3 anchor = target->GetTransform().TransformPoint(_targetAnchor);
    const float last = static_cast<float>(_ringsTransforms.size() - 1);
    for (std::size_t i = 0; i < _ringsTransforms.size(); ++i)
        if (platform::GameObject* ring = _ringsTransforms[i].Get()) {
            // With three rings `f` is 0, 0.5 and 1: the first sits on the moving anchor, the last
            // on the fixed bottom.
            const float f = std::clamp(static_cast<float>(i) / last, 0.0f, 1.0f);
            ring->GetTransform().SetPosition(anchor + (_startPos - anchor) * f);
        }
}

}  // namespace game
