#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Button;
class CanvasGroup;
class EventSystem;
class Image;
}  // namespace platform

namespace game {

class HUDTopBar;

/// The heads-up display during play: the running level clock and the pause button, shown and
/// hidden as a whole through its animator's "HideAll" bool, and the resume countdown. Its event
/// system is the scene's interface dispatcher (the pause menu uses it too).
class HUDManager : public platform::Component {
public:
    platform::Event<> PauseButtonWasPressedEvent;
    /// When set, the clock is no longer updated (set at the finish).
    bool StopUpdatingTimeLabel = false;

    bool HideAll() const { return _hideAll; }
    /// Sets the animator's "HideAll" when the value changes. From the moment it hides until it
    /// is back in place (the animator's "HUDDidShow"), the bar lets fingers through and its
    /// buttons are not interactable, so a hidden pause button never takes a finger or a key.
    void SetHideAll(bool hide);
    void SetShowTopBar(bool show);
    /// Turns the HUD's event system off (true) or on.
    void SetDisableInteraction(bool disable);
    bool DisableInteraction() const;
    /// Bound to the pause button: ignored while the HUD is hidden.
    void PauseButtonWasPressed();
    /// Resume countdown progress, 0 to 1: the countdown image shows while it is below 1, filled
    /// 1 − progress, white with alpha sin(progress × π) × 0.5; the shade behind it shows with it,
    /// its own alpha scaled by the same sine.
    void SetPauseResumeInfo(float progress);

    struct Parts {
        platform::Animator* animator = nullptr;
        HUDTopBar* topBar = nullptr;
        platform::Image* pauseResumeImage = nullptr;
        platform::EventSystem* eventSystem = nullptr;
        platform::Button* pauseButton = nullptr;
        /// The group the animator fades with "HideAll" (its rays are turned off while hidden).
        platform::CanvasGroup* barGroup = nullptr;
        /// Optional: a dark shape behind the countdown, so that its pale ring reads over a bright
        /// level. Its colour is taken when the parts are set, at its strongest.
        platform::Image* pauseResumeShade = nullptr;
    };
    /// Set by the scene before the HUD wakes.
    void SetParts(const Parts& parts);
    HUDTopBar* TopBar() const { return _topBar.Get(); }
    platform::Image* PauseResumeImage() const { return _pauseResumeImage.Get(); }
    platform::Button* PauseButton() const { return _pauseButton.Get(); }
    platform::EventSystem* GetEventSystem() const { return _eventSystem.Get(); }

    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<HUDTopBar> _topBar;
    platform::Ref<platform::Image> _pauseResumeImage;
    platform::Ref<platform::EventSystem> _eventSystem;
    platform::Ref<platform::Button> _pauseButton;
    platform::Ref<platform::CanvasGroup> _barGroup;
    platform::Ref<platform::Image> _pauseResumeShade;
    float _pauseResumeShadeAlpha = 0.0f;
    platform::EventSubscription _pauseButtonClick;
    bool _hideAll = false;
    int _hideAllAnimatorParam = 0;
};

}  // namespace game
