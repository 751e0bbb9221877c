#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace game {

/// A screen below the settings: it plays the menu-move sound as it opens, and Back (unless a
/// scene transition runs) moves it down and returns to the settings.
class SettingsSubMenuManager : public platform::Component {
public:
    static constexpr float kTransitionSeconds = 0.4f;

    void SetAnimator(platform::Animator* animator) { _animator = animator; }
    void BackButtonPressed();
    void Start() override;

private:
    platform::Ref<platform::Animator> _animator;
};

/// The credits screen's manager.
class CreditsMenuManager : public SettingsSubMenuManager {};
/// The help screen's manager.
class HelpMenuManager : public SettingsSubMenuManager {};

}  // namespace game
