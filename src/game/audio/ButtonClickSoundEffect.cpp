/*
 * Plays the click sound from the button's own click event and treats pointer clicks separately:
 * the pointer handler only raises a flag, and the next Update lowers it and clears the selection.
 */
#include "game/audio/ButtonClickSoundEffect.h"

#include "game/audio/MenuSoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace game {

void ButtonClickSoundEffect::Start() {
    if (auto* button = GetGameObject().GetComponent<platform::Button>())
        _clickSubscription = button->OnClick().Subscribe([] {
            if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
        });
}

void ButtonClickSoundEffect::OnPointerClick(platform::PointerEventData&) { _clearSelection = true; }

void ButtonClickSoundEffect::Update() {
    if (!_clearSelection) return;
    // Lowered before the event system is looked up, so a click leads to one attempt at clearing
    // even when there is no current system.
    _clearSelection = false;
    if (platform::EventSystem* events = platform::EventSystem::Current()) {
        events->SetFirstSelectedGameObject(nullptr);
        events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace game
