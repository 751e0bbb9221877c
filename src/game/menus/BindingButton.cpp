/*
 * Runs one rebinding entry as a small state machine. A click on the button calls Begin, which
 * shows a prompt and turns the event system off; Update then polls the input directly until a key
 * or button is bound or the wait is given up. End restores the label at once but leaves the event
 * system to a later Update. The label is also redrawn when bindings change elsewhere, except
 * during a wait.
 */
#include "game/menus/BindingButton.h"

#include "game/audio/MenuSoundManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/BindingNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;

void BindingButton::Setup(platform::Button* button, platform::Text* text, InputBindings::ActionEnum action,
                          DeviceEnum device) {
    _button = button;
    _text = text;
    _action = action;
    _device = device;
}

void BindingButton::Start() {
    // Both callbacks capture this, so their subscriptions are kept as members and reset in
    // OnDestroy.
    if (platform::Button* button = _button.Get()) _click = button->OnClick().Subscribe([this] { Begin(); });
    _changed = InputBindings::ChangedEvent().Subscribe([this] {
        // During a wait the prompt must stay visible. End draws the current names afterwards, so
        // no change is missed.
        if (!_waiting) Show();
    });
    Show();
}

void BindingButton::OnDestroy() {
    _click.Reset();
    _changed.Reset();
}

void BindingButton::Begin() {
    if (_waiting) return;
    _waiting = true;
    // The key or button that pressed this one is still down in this frame: listen from the next.
    _waitStartFrame = platform::Time::FrameCount();
    // The reference is kept so that Update turns on the very event system that was turned off
    // here, even if another has become current.
    _events = platform::EventSystem::Current();
    if (platform::EventSystem* events = _events.Get()) events->SetEnabled(false);
    if (platform::Text* text = _text.Get()) {
        // Show may have left the label at a smaller size to fit long names; the prompt starts from
        // full size again.
        text->SetFontSize(kFontSize);
        text->SetText(_device == DeviceEnum::Keyboard
                          ? VXLocalization::LocalizationManager::LocalizedString("SettingsPressAKey")
                          : VXLocalization::LocalizationManager::LocalizedString("SettingsPressAButton"));
    }
}

void BindingButton::End() {
    _waiting = false;
    // The event system comes back in the next frame, so the bound key does not also press.
    _reenableFrame = platform::Time::FrameCount() + 1;
    Show();
}

void BindingButton::Update() {
    // A value of -1 means nothing is pending. If End runs in frame 120, this is 121, and the first
    // Update from that frame on enables the event system. It must come before the return below,
    // because by then the wait is over.
    if (_reenableFrame >= 0 && platform::Time::FrameCount() >= _reenableFrame) {
        _reenableFrame = -1;
        if (platform::EventSystem* events = _events.Get()) events->SetEnabled(true);
    }
    if (!_waiting || platform::Time::FrameCount() <= _waitStartFrame) return;
    if (_device == DeviceEnum::Keyboard) {
        // Tested before the loop, which would otherwise bind Escape like any other key.
        if (platform::Input::GetKeyDown(KeyCodeEnum::Escape)) {
            End();
            return;
        }
        for (int k = 1; k < platform::kKeyCodeCount; ++k) {
            const auto key = static_cast<KeyCodeEnum>(k);
            // F11 is passed over and the wait goes on. When several keys go down in one frame, the
            // one with the lowest code is bound.
            if (key == KeyCodeEnum::F11 || !platform::Input::GetKeyDown(key)) continue;
            InputBindings::BindKey(_action, key);
            if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
            End();
            return;
        }
        return;
    }
    // As with Escape, the test comes first so that Back ends the wait instead of being bound.
    if (platform::Input::GetControllerButtonDown(ControllerButtonEnum::Back)) {
        End();
        return;
    }
    for (int b = 0; b < platform::kControllerButtonCount; ++b) {
        const auto button = static_cast<ControllerButtonEnum>(b);
        if (!platform::Input::GetControllerButtonDown(button)) continue;
        InputBindings::BindButton(_action, button);
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
        End();
        return;
    }
}

void BindingButton::Show() {
    platform::Text* text = _text.Get();
    if (!text) return;
    const std::vector<std::string> names = _device == DeviceEnum::Keyboard
                                               ? BindingNames::KeyNames(_action)
                                               : BindingNames::ButtonNames(_action);
    // Lines break between whole names, as wide as the button allows; many long names get a
    // smaller size.
    BindingNames::ShowFitted(*text, names, kFontSize, kSmallestFontSize);
}

}  // namespace game
