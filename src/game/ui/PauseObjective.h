#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

/// One objective line of the pause menu: a check mark when it is done, a detail text (the
/// attempt's count) and a lock while it cannot be tried yet.
class PauseObjective : public platform::Component {
public:
    void SetParts(platform::Image* checkmarkImage, platform::Text* detailText, platform::Image* lockImage);

    void SetCompleted(bool completed);
    /// An empty text hides the detail text; any other shows it.
    void SetObjectiveText(std::string_view text);
    void SetLocked(bool locked);

    platform::Image* CheckmarkImage() const { return _checkmarkImage.Get(); }
    platform::Text* DetailText() const { return _detailText.Get(); }
    platform::Image* LockImage() const { return _lockImage.Get(); }

private:
    platform::Ref<platform::Image> _checkmarkImage;
    platform::Ref<platform::Text> _detailText;
    platform::Ref<platform::Image> _lockImage;
};

}  // namespace game
