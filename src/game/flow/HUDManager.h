#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// The heads-up display during play: the running level clock and the pause button, shown and
/// hidden as a whole. Drawn by the interface once it lands; until then it keeps the state the
/// gameplay manager and the pause manager set, and the clock text it would show.
class HUDManager : public platform::Component {
public:
    platform::Event<> PauseButtonWasPressedEvent;
    /// When set, the clock is no longer updated (set at the finish).
    bool StopUpdatingTimeLabel = false;

    bool HideAll() const { return _hideAll; }
    void SetHideAll(bool hide) { _hideAll = hide; }
    bool ShowTopBar() const { return _showTopBar; }
    void SetShowTopBar(bool show) { _showTopBar = show; }
    bool DisableInteraction() const { return _disableInteraction; }
    void SetDisableInteraction(bool disable) { _disableInteraction = disable; }
    /// Bound to the pause button: ignored while the HUD is hidden.
    void PauseButtonWasPressed();
    /// Resume countdown progress, 0 to 1; the countdown image shows while it is below 1.
    void SetPauseResumeInfo(float progress) { _pauseResumeProgress = progress; }
    float PauseResumeProgress() const { return _pauseResumeProgress; }
    /// The clock as shown ("05.20").
    const std::string& TimeText() const { return _timeText; }

    /// Seconds as the clock shows them: two or more digits, a dot, two digits of hundredths.
    static void FormatElapsedTime(float seconds, std::string& buffer);

    void Awake() override;
    void Update() override;

private:
    bool _hideAll = false;
    bool _showTopBar = true;
    bool _disableInteraction = false;
    float _pauseResumeProgress = 1.0f;
    std::string _timeText;
};

}  // namespace game
