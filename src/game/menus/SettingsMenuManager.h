#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace game {

/// The settings screen's ways out (back to the main menu, credits, help) and the reset of
/// progress behind its confirmation dialogue ("ShowResetDialogue" on the screen's animator).
/// Confirming clears the progress and the achievements and saves the empty progress at once,
/// so that a cloud copy read at the next start cannot bring the old progress back.
class SettingsMenuManager : public platform::Component {
public:
    static constexpr const char* kShowResetDialogueParameter = "ShowResetDialogue";
    static constexpr float kTransitionSeconds = 0.4f;

    /// Scene references; set before the object wakes. The dialogue's cancel button is selected
    /// when it opens (and the reset button again when it closes), for keys and pads.
    /// While it is open the screen behind takes no input (`screenGroup`).
    void SetParts(platform::Animator* animator, platform::CanvasGroup* screenGroup,
                  platform::GameObject* dialogueCancelButton, platform::GameObject* resetButton);
    void KeepSubscription(platform::EventSubscription subscription) {
        _subscriptions.push_back(std::move(subscription));
    }

    void BackButtonPressed();
    void ResetProgressButtonPressed();
    void ResetDialogueButtonPressed(bool reset);
    void CreditsButtonPressed();
    void HelpButtonPressed();
    bool ResetDialogueShown() const { return _dialogueShown; }

    void Start() override;

private:
    void LeaveTo(const char* sceneName);

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::CanvasGroup> _screenGroup;
    platform::Ref<platform::GameObject> _dialogueCancelButton, _resetButton;
    std::vector<platform::EventSubscription> _subscriptions;
    bool _dialogueShown = false;
};

}  // namespace game
