#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace game {

/// A frame-rate read-out: every half second of game time it shows "60.00 FPS", the frames of
/// that interval over the real time they took. Nothing shows before real time has passed.
class FPSText : public platform::Component {
public:
    static constexpr float kUpdateInterval = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float _updateInterval = kUpdateInterval;
    float _accum = 0.0f;
    int _frames = 0;
    float _timeleft = 0.0f;
    platform::Ref<platform::Text> _text;
    std::string _buffer;
};

}  // namespace game
