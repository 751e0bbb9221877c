#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class MenuSoundManager;

/// Sounds for the level-complete screen's animation events: each operation, bound by its name to
/// an event of the object's animator before the first frame, forwards to the menu sound manager.
class LevelCompleteAnimationSoundController : public platform::Component {
public:
    void Start() override;
    void MoveTransitionSound();
    void Woosh0Sound();
    void Woosh1Sound();
    void RevealObjectivesSound();

protected:
    MenuSoundManager* Sounds();
    void BindEvents();

private:
    platform::Ref<MenuSoundManager> _menuSoundManager;
};

/// The same four sounds for a level panel's animation, and the unlock and objective sounds.
class LevelPanelAnimationSoundController : public LevelCompleteAnimationSoundController {
public:
    void Start() override;
    void UnlockLockSound();
    void Objective0Sound();
    void Objective1Sound();
    void Objective2Sound();
};

}  // namespace game
