#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

class LevelCompleteController;

/// "Watch best run" on the level-complete screen, on an object that stays active above its button:
/// the button is hidden until the screen is about to show its
/// buttons (`WillShowReplayThumbnailIfAvailableEvent`), and then shown only when the finished
/// level has a kept run that can be watched. Pressed, it plays that run in the level and comes
/// back to this screen, with the same finish, when the run ends or is skipped.
class WatchBestRunButton : public platform::Component {
public:
    static constexpr float kTransitionSeconds = 0.4f;

    void SetParts(LevelCompleteController* controller, platform::Button* button);
    /// Whether the button shows.
    bool Offered() const { return _offered; }

    void Awake() override;
    void OnDestroy() override;
    /// Starts watching (what a press does); false when nothing can be watched now.
    bool Press();

private:
    void Offer();

    platform::Ref<LevelCompleteController> _controller;
    platform::Ref<platform::Button> _button;
    bool _offered = false;
    platform::EventSubscription _willShowSubscription, _clickSubscription;
};

}  // namespace game
