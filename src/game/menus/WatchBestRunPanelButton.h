#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace game {

class LevelPanel;

/// "Watch best run" in a level panel's row of buttons: a small button beside the main one, shown
/// (and the main one moved aside for it) only when the panel shows its level as finished and the
/// level has a kept run that can be watched. A panel that shows the first finish of its level
/// offers the run as its finish animation ends, in the same visit. A press raises `PressedEvent`; the screen
/// decides whether it may go and calls `Press`, which plays the run in the level and comes back to the level
/// selection at this level when the run ends or is skipped.
class WatchBestRunPanelButton : public platform::Component {
public:
    static constexpr float kTransitionSeconds = 0.4f;
    /// How far the main button moves left when this one shows, canvas units.
    static constexpr float kMainButtonShift = 54.0f;

    platform::Event<> PressedEvent;

    void SetParts(LevelPanel* panel, platform::Button* button, platform::RectTransform* mainButton);
    bool Offered() const { return _offered; }
    platform::Button* GetButton() const { return _button.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Starts watching; false (and nothing changes) when nothing can be watched now.
    bool Press();

private:
    void Offer();

    platform::Ref<LevelPanel> _panel;
    platform::Ref<platform::Button> _button;
    platform::Ref<platform::RectTransform> _mainButton;
    bool _offered = false;
    platform::EventSubscription _clickSubscription, _finishSubscription;
};

}  // namespace game
