#pragma once

#include "game/input/InputBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class EventSystem;
class Text;
}  // namespace platform

namespace game {

/// One entry of the settings' list of bindings: the keys (or controller buttons) of an action.
/// Pressing it waits for the next key (or button) and binds it; Escape (or the pad's Back)
/// gives up waiting. While it waits, the screen's event system is off, so arrows, Return and
/// the pad's buttons can be bound like any other.
class BindingButton : public platform::Component {
public:
    enum class DeviceEnum { Keyboard, Controller };
    /// The label's size, and the smallest it takes to fit many long names (canvas units).
    static constexpr float kFontSize = 26.0f;
    static constexpr float kSmallestFontSize = 20.0f;

    /// Set before the object wakes.
    void Setup(platform::Button* button, platform::Text* text, InputBindings::ActionEnum action,
               DeviceEnum device);
    bool Waiting() const { return _waiting; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    void End();
    void Show();

    platform::Ref<platform::Button> _button;
    platform::Ref<platform::Text> _text;
    InputBindings::ActionEnum _action = InputBindings::ActionEnum::Jump;
    DeviceEnum _device = DeviceEnum::Keyboard;
    bool _waiting = false;
    int _waitStartFrame = 0;
    int _reenableFrame = -1;
    platform::Ref<platform::EventSystem> _events;
    platform::EventSubscription _click, _changed;
};

}  // namespace game
