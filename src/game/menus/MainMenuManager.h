#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace game {

/// The main menu: Start (to the world selection), Settings, the games service (its achievements
/// when signed in, else a sign-in) and, where the build has one, the level editor. Each way out
/// plays "Outro" on the screen's animator and the menu-move sound and asks for a transition of
/// `kTransitionSeconds`; the scene flow ignores a second one while the first runs.
class MainMenuManager : public platform::Component {
public:
    static constexpr const char* kOutroTriggerID = "Outro";
    static constexpr float kTransitionSeconds = 0.4f;

    /// Scene references; set before the object wakes.
    void SetParts(platform::Animator* animator, platform::Button* gameCenterButton);
    /// Keeps a button's listener for as long as the menu lives.
    void KeepSubscription(platform::EventSubscription subscription) {
        _subscriptions.push_back(std::move(subscription));
    }

    void StartButtonPressed();
    void SettingsButtonPressed();
    void GameCenterButtonPressed();
    void LevelEditorButtonPressed();

    void Awake() override;
    void Start() override;

    bool androidInit = false;

private:
    void LeaveTo(const char* sceneName);

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Button> _gameCenterButton;
    std::vector<platform::EventSubscription> _subscriptions;
};

}  // namespace game
