#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace game {

/// Escape, Backspace and a pad's B or Back press a screen's back button: `_back` runs when one
/// of them goes down while the screen's event system is on (it is off during transitions and
/// while a binding waits for its key).
class MenuBackKey : public platform::Component {
public:
    void SetBack(std::function<void()> back) { _back = std::move(back); }
    void Update() override;

private:
    std::function<void()> _back;
};

}  // namespace game
