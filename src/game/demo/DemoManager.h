#pragma once

#include "game/util/Singleton.h"

namespace game {

/// The desktop kiosk's watcher: when nobody has pressed a key or a button, touched the screen or
/// moved the mouse for two minutes of real time, the game goes back to the demo's start screen
/// ("Demo"), so the next visitor finds it there.
class DemoManager : public PersistentSingleton<DemoManager> {
public:
    static constexpr float kIdleSeconds = 120.0f;

    float IdleTime() const { return _idleTime; }

    void Update() override;

private:
    float _idleTime = 0.0f;
    platform::Vector2 _lastMousePosition;
};

}  // namespace game
