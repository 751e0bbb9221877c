#pragma once

#include <string>

#include "game/tutorial/MessageWording.h"
#include "platform/core/Component.h"

namespace game {

/// A stretch of a tutorial level along x, on a child object of the level's `RangeRegionManager`:
/// it covers the open interval from its object's x position to x + `Width` (world units), so a
/// runner exactly on either end is outside. While the runner is inside, game time runs at
/// `TimeScale`.
class TutorialRegion : public platform::Component {
public:
    struct Settings {
        std::string id;  ///< what the tutorial knows the region by ("TapToJump", ...); may be empty
        float width = 1.0f;
        float timeScale = 1.0f;
    };

    void SetSettings(Settings settings) { _settings = std::move(settings); }
    const std::string& ID() const { return _settings.id; }
    float Width() const { return _settings.width; }
    float TimeScale() const { return _settings.timeScale; }

    /// Whether `x` lies strictly between the region's ends.
    bool Contains(float x) const;

    /// The message shown while the runner is inside, in `wording`: empty for a plain region.
    virtual const std::string& LocalizedText(MessageWordingEnum wording) const;

private:
    Settings _settings;
};

}  // namespace game
