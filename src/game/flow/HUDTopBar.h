#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
class GameObject;
}  // namespace platform

namespace game {

/// The HUD's clock: the level time as "05.20" (whole seconds with at least two digits, a dot,
/// hundredths; no minutes) beside a clock icon. The text is built in one reusable buffer, so
/// a running clock makes no garbage.
class HUDTopBar : public platform::Component {
public:
    static constexpr std::size_t kBufferCapacity = 15;

    /// Shows `seconds`; a negative value shows "00.00".
    void SetElapsedTime(float seconds);
    /// Hides or shows the text, the icon and the panel behind them (an image on this object) together.
    void SetHide(bool hide);
    bool Hide() const { return _hide; }

    /// `seconds` as the clock shows it, written into `buffer` (cleared first).
    static void FormatElapsedTime(float seconds, std::string& buffer);

    void SetParts(platform::Text* timeText, platform::GameObject* timeImage);
    platform::Text* TimeText() const { return _timeText.Get(); }
    /// The last text given to the clock.
    const std::string& TimeString() const { return _stringBuilder; }

    void Awake() override;
    void Start() override;

private:
    platform::Ref<platform::Text> _timeText;
    platform::Ref<platform::GameObject> _timeImage;
    std::string _stringBuilder;
    bool _hide = false;
};

}  // namespace game
