#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

/// The open, unfinished look of a level panel: a ring filled by the level's progress.
class LevelPanelUnfinished : public platform::Component {
public:
    void SetProgressCircleImage(platform::Image* image) { _progressCircleImage = image; }

    float Progress() const { return _progress; }
    /// Stores the progress and fills the ring by it (the fill itself stays within 0 to 1).
    void SetProgress(float progress);

private:
    platform::Ref<platform::Image> _progressCircleImage;
    float _progress = 0.0f;
};

}  // namespace game
