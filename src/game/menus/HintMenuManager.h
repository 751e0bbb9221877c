#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

/// The hint screen shown once before a level: it shows the hint `HintMenuSetup` names and, on OK,
/// fades out and loads the next scene (the level selection when none is named).
class HintMenuManager : public platform::Component {
public:
    static constexpr float kLeaveSeconds = 0.4f;

    void Set(platform::Animator* animator, platform::GameObject* lateColorSwitchHint,
             platform::GameObject* speedUpPickupsHint) {
        _animator = animator;
        _lateSolorSwitchHint = lateColorSwitchHint;
        _speedUpPickupsHint = speedUpPickupsHint;
    }

    void OkButtonPressed();
    /// Keeps the OK button's listener for as long as the screen lives.
    void KeepSubscription(platform::EventSubscription subscription) { _okClick = std::move(subscription); }
    void Start() override;

private:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::GameObject> _lateSolorSwitchHint;
    platform::Ref<platform::GameObject> _speedUpPickupsHint;
    bool _leaving = false;
    platform::EventSubscription _okClick;
};

}  // namespace game
