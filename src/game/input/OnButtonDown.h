#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace game {

/// Runs an interface action when a named input button ("Cancel", "Submit", ...: see
/// `platform::Input::GetButtonDown`) goes down, checked once per frame. Set the action and the
/// name before the component is created; without an action it warns once at creation.
class OnButtonDown : public platform::Component {
public:
    void SetAction(std::function<void()> action) { _action = std::move(action); }
    void SetButtonName(std::string buttonName) { _buttonName = std::move(buttonName); }

    void Awake() override;
    void Update() override;

private:
    std::function<void()> _action;
    std::string _buttonName;
};

}  // namespace game
