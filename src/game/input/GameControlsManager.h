#pragma once

#include <algorithm>

#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace game {

/// Turns fingers on the screen into the runner's two inputs: jump, a level that is on while a
/// finger holds the jump half of the screen, and colour switch, an event raised when a finger
/// comes down on the other half. The desktop's keys and controller buttons take part as fingers
/// on these zones (`DesktopFingers`).
///
/// Positions are screen pixels with the origin at the bottom-left corner. The screen size and the
/// `FlipControls` setting are read at every query, so rotation, resizing and a changed setting
/// take effect at once. The manager keeps no per-finger state, only whether the physics steps
/// took the jump press of the moment.
///
/// One per main game scene (`Instance`), destroyed with it.
class GameControlsManager : public Singleton<GameControlsManager> {
public:
    /// Height in pixels of the band along the top edge in which fingers are ignored (it holds
    /// the pause button).
    static constexpr float kDefaultTopBorder = 40.0f;

    /// Raised in the frame step when a finger comes down in the switch zone, at most once per
    /// frame. Subscribers add themselves when they start and unsubscribe when destroyed.
    platform::Event<> SwitchButtonWasPressedEvent;

    /// When set, jump reads false and no switch is raised. Set by the gameplay manager on every
    /// game-state change (false only while playing).
    bool DisableControls() const { return _disableControls; }
    void SetDisableControls(bool disable) { _disableControls = disable; }

    /// Jump and switch read from a recording instead of the fingers, keys and buttons.
    struct Script {
        bool jumpHeld = false;         // the jump finger is down in this frame
        bool switchThisFrame = false;  // a switch finger comes down in this frame
    };
    /// While set (not null), the player's fingers, keys and buttons move nothing: jump reads
    /// `jumpHeld` and the frame step raises the switch when `switchThisFrame` is set. The owner
    /// keeps the script alive and up to date before each frame; disabled controls still win.
    void SetScript(const Script* script) { _script = script; }
    bool HasScript() const { return _script != nullptr; }

    float TopBorder() const { return _topBorder; }
    void SetTopBorder(float pixels) { _topBorder = pixels; }

    /// Whether a finger that has not ended or been cancelled lies below the top band in the jump
    /// zone. Walks the current fingers at every call; allocates nothing (read in physics steps).
    bool JumpButtonIsActive() const;
    /// Jump as a physics step takes it: held as `JumpButtonIsActive`, and also once for a press
    /// that came and went between two steps. Slowed time leaves frames without a step, and a
    /// quick tap there would otherwise never jump. Called by the step that jumps, once a step.
    bool JumpHeldInStep();

    /// The zones, for the given screen and flip setting. A finger exactly on the middle line
    /// belongs to the switch half when not flipped and to the jump half when flipped.
    static bool IsInJumpZone(platform::Vector2 pixels, float screenWidth, bool flip);
    static bool IsInSwitchZone(platform::Vector2 pixels, float screenWidth, bool flip) {
        return !IsInJumpZone(pixels, screenWidth, flip);
    }
    /// The height of the top band on a screen `screenHeight` pixels high: the border, but never
    /// more than half the screen, so that a short window keeps an area that takes touches.
    static float TopBandHeight(float screenHeight, float topBorder) {
        return std::min(topBorder, screenHeight * 0.5f);
    }
    /// Whether a finger at `pixels` takes part at all (it lies below the top band).
    bool IsBelowTopBand(platform::Vector2 pixels, float screenHeight) const {
        return pixels.y < screenHeight - TopBandHeight(screenHeight, _topBorder);
    }
    /// Where a finger that stands for a key, a button or a replay's press lands: a quarter or
    /// three quarters across, on the jump or the switch zone under the flip setting, and halfway
    /// up the area below the top band, so that it counts at every screen size.
    static platform::Vector2 FingerPosition(bool jump, float screenWidth, float screenHeight, bool flip,
                                            float topBorder = kDefaultTopBorder);

    void Start() override;
    void Update() override;

private:
    void NoteJumpForSteps();

    float _topBorder = kDefaultTopBorder;
    bool _disableControls = false;
    const Script* _script = nullptr;
    bool _stepSawJump = false;  // a physics step took the jump held since it last went up
    bool _jumpOwed = false;     // a press no physics step has taken yet
};

}  // namespace game
