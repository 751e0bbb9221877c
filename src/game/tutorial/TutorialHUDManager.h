#pragma once

#include <string_view>

#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class RectTransform;
}  // namespace platform

namespace game {

class HUDFadeText;

/// The tutorial level's own display over the game: the message line and the control hints (a
/// hand on the side of the screen to tap or hold). It hides while the game is paused and comes
/// back when play resumes.
///
/// The hints are triggers of the hint animator: "Idle", "RightTap", "RightHold", "LeftTap",
/// "JumpAndSwitch", "DoubleTap" (a tap, then another in the air). Right stands for the jump side and left for
/// the switch side: with flipped controls the two sides trade places, so the hand always shows the half the
/// player must touch.
///
/// One per tutorial level scene (`Instance`).
class TutorialHUDManager : public Singleton<TutorialHUDManager> {
public:
    struct Parts {
        /// Shows and hides the whole display through its bool "Show".
        platform::Animator* animator = nullptr;
        /// The touch screen's hints; its object is turned on when hints are shown.
        platform::Animator* touchControlsAnimator = nullptr;
        HUDFadeText* fadeText = nullptr;
        /// Whether hints are shown at all.
        bool showControls = false;
        /// The halves of the screen the hints draw on (anchored to the right and left halves,
        /// swapped under flipped controls).
        platform::RectTransform* jumpSide = nullptr;
        platform::RectTransform* switchSide = nullptr;
    };
    /// Set by the scene before the manager wakes.
    void SetParts(const Parts& parts);

    void PresentText(std::string_view text);
    /// Lays out a message once before play, so that showing it later allocates nothing.
    void PrepareText(std::string_view text);
    void Show();
    void Hide();

    void ShowIdleTutorialControls() { SetHint("Idle"); }
    void ShowRightTapTutorialControls() { SetHint("RightTap"); }
    void ShowRightHoldTutorialControls() { SetHint("RightHold"); }
    void ShowLeftTapTutorialControls() { SetHint("LeftTap"); }
    void ShowJumpAndSwitchTutorialControls() { SetHint("JumpAndSwitch"); }
    void ShowDoubleJumpTutorialControls() { SetHint("DoubleTap"); }

    /// The hint animator in use: the touch one when hints are shown, else none.
    platform::Animator* TutorialControlsAnimator() const { return _tutorialControlsAnimator.Get(); }
    HUDFadeText* FadeText() const { return _tutorialFadeText.Get(); }
    platform::RectTransform* JumpSide() const { return _jumpSide.Get(); }
    platform::RectTransform* SwitchSide() const { return _switchSide.Get(); }

    void Start() override;

private:
    void SetHint(std::string_view trigger);
    /// Builds the meshes of the display's pictures at the canvas's scale, so that a hint that
    /// appears in play (its pictures were transparent until then) allocates nothing.
    void PrepareMeshes();
    /// Puts the jump side on the right half and the switch side on the left, or the other way
    /// round under flipped controls (read at every hint, so a changed setting shows at once).
    void PlaceSides();

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Animator> _touchControlsAnimator;
    platform::Ref<platform::Animator> _tutorialControlsAnimator;
    platform::Ref<HUDFadeText> _tutorialFadeText;
    platform::Ref<platform::RectTransform> _jumpSide;
    platform::Ref<platform::RectTransform> _switchSide;
    bool _showControls = false;
    platform::EventSubscription _paused, _resumed;
};

}  // namespace game
