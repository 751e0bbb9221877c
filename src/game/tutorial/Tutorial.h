#pragma once

#include "game/tutorial/MessageWording.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class HUDManager;
class RangeRegionManager;
class TimeManager;
class TutorialHUDManager;
class TutorialRegion;

/// What every tutorial level does: every tenth of a second of real time (after the frame's
/// steps) it finds the region the runner is in, and when that changed (entering, leaving, or one region
/// straight into the next) it ramps game time to the region's scale (1 outside any region) and shows the
/// region's message on the tutorial HUD (none fades the message out). The message is worded for
/// the device the player pressed with last: when the player takes up another one inside a
/// region, the next check shows the message for it. The check runs on real time, so it goes on
/// while the game is paused or slowed.
///
/// One per tutorial level scene, with the level's `RangeRegionManager`; the variants add what
/// their level teaches.
class Tutorial : public platform::Component {
public:
    /// Real seconds between two region checks (and from the start to the first).
    static constexpr float kCheckInterval = 0.1f;

    void SetRangeRegionManager(RangeRegionManager* manager);
    /// The region found at the last check, none outside every region.
    TutorialRegion* LastRegion() const { return _lastRegion.Get(); }
    /// The wording of the message shown since the last check.
    MessageWordingEnum Wording() const { return _wording; }

    void Start() override;
    void LateUpdate() override;

protected:
    /// Finds the tutorial HUD, the HUD, the runner and the time manager and starts the region
    /// check. A variant that overrides it calls this first.
    virtual void StartTutorial();
    /// Runs after the shared handling of a change (time scale and message) with the new region.
    virtual void RegionDidChange(TutorialRegion* region) { (void)region; }

    /// Fades the message out until the runner enters another region (a change of device
    /// brings it back no sooner).
    void ClearMessage();

    HUDManager* GetHUDManager() const { return _HUDManager.Get(); }
    TutorialHUDManager* GetTutorialHUDManager() const { return _tutorialHUDManager.Get(); }
    TimeManager* GetTimeManager() const { return _timeManager.Get(); }

private:
    void CheckRegion();

    platform::Ref<RangeRegionManager> _rangeRegionManager;
    platform::Ref<platform::GameObject> _player;  // its transform is the runner's position
    platform::Ref<HUDManager> _HUDManager;
    platform::Ref<TutorialHUDManager> _tutorialHUDManager;
    platform::Ref<TimeManager> _timeManager;
    platform::Ref<TutorialRegion> _lastRegion;
    MessageWordingEnum _wording = MessageWordingEnum::Touch;
    bool _messageCleared = false;
    bool _checking = false;
    bool _startFrame = false;
    float _sinceCheck = 0.0f;  // real seconds
};

}  // namespace game
