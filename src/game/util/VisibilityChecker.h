#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// Raises its events when a renderer of its object becomes visible to a camera or stops being.
class VisibilityChecker : public platform::Component {
public:
    platform::Event<> OnBecameVisibleEvent;
    platform::Event<> OnBecameInvisibleEvent;

    void OnBecameVisible() override { OnBecameVisibleEvent.Invoke(); }
    void OnBecameInvisible() override { OnBecameInvisibleEvent.Invoke(); }
};

}  // namespace game
