#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Scene;
}

namespace game {

/// A plain stand-in for the level-complete screen: the level's name, the finish time, the medal
/// it earned and the pickups, as text over a dark background. After a few seconds, or at a tap,
/// a click, Space, Return or the controller's South button, it goes on to the next level of the
/// world (the first one after the last).
class LevelCompleteScreen : public platform::Component {
public:
    static constexpr float kShowSeconds = 6.0f;
    static constexpr float kFirstInputSeconds = 0.6f;  // taps sooner are the end of the run's own

    /// Builds the screen's scene: a camera clearing to the background and this component.
    static void Build(platform::Scene& scene);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void GoOn();

    std::string _title;
    std::string _time;
    std::string _medal;
    std::string _pickups;
    std::string _hint;
    float _elapsed = 0.0f;
    bool _leaving = false;
};

}  // namespace game
