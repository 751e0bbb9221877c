/*
 * Every enabling puts the mesh at its offset and starts a routine that brings it to zero, frame by
 * frame.
 */
#include "game/visuals/BGMountain.h"

#include "platform/core/Time.h"

namespace game {

void BGMountain::OnEnable() {
    if (platform::Transform* mesh = _meshTransform.Get()) mesh->SetLocalPosition(_startOffset);
    StartRoutine(Rise(), "Rise");
}

platform::Routine BGMountain::Rise() {
    float elapsed = 0.0f;
    while (elapsed < _introDuration) {
        const float t = platform::Mathf::Clamp01(_animationCurve.Evaluate(elapsed / _introDuration));
        // Looked up on each frame, as the mesh may be destroyed meanwhile; at offset y -5, t 0.4
        // gives -3.
        if (platform::Transform* mesh = _meshTransform.Get())
            mesh->SetLocalPosition(_startOffset + (platform::Vector3{} - _startOffset) * t);
        elapsed += platform::Time::DeltaTime();
        co_await platform::WaitForNextFrame{};
    }
    if (platform::Transform* mesh = _meshTransform.Get()) mesh->SetLocalPosition({});
}

}  // namespace game
