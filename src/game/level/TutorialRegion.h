#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

/// A stretch of a tutorial level (from `x`, `width` units long) where time runs at `timeScale`
/// and a control hint (`key`) is shown. Kept as level data for the tutorial to act on.
class TutorialRegion : public platform::Component {
public:
    struct Settings {
        std::string id;
        float x = 0.0f;
        float width = 0.0f;
        float timeScale = 1.0f;
        std::string key;
    };

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const Settings& GetSettings() const { return _settings; }
    bool Contains(float runnerX) const {
        return runnerX >= _settings.x && runnerX < _settings.x + _settings.width;
    }

private:
    Settings _settings;
};

}  // namespace game
