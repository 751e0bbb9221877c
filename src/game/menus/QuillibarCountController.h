#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace game {

/// The count of completed objectives ("quills") in a menu's corner; pressing it raises
/// `ButtonPressedEvent`, and "ShowCountChange" makes it pop when the count steps up.
class QuillibarCountController : public platform::Component {
public:
    platform::Event<> ButtonPressedEvent;

    void Set(platform::Animator* animator, platform::Text* countText) {
        _animator = animator;
        _countText = countText;
    }

    int Count() const { return _count; }
    /// Stores the count and shows it in decimal.
    void SetCount(int count);
    void ShowCountChange();
    void ButtonPressed() { ButtonPressedEvent.Invoke(); }

private:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Text> _countText;
    int _count = 0;
};

}  // namespace game
