#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class CanvasGroup;
}

namespace game {

/// Eases a canvas group's alpha towards `Alpha` each frame (rate `_smooth` per second of game
/// time); a group fading to 0 lands exactly on 0 once below 0.01.
class FadingCanvasGroup : public platform::Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    void SetCanvasGroup(platform::CanvasGroup* group) { _canvasGroup = group; }
    void SetSmooth(float smooth) { _smooth = smooth; }

    void Awake() override;
    void Update() override;

private:
    float _smooth = 4.0f;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    float _alpha = 0.0f;
};

}  // namespace game
