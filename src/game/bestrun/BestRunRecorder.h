#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/bestrun/RunTrack.h"
#include "game/level/Replay.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

class GameControlsManager;
class GameplayManager;
class GroundedCheck;
class PlayerColor;
class SpeedUpPickupPlayerBoost;
class TimeManager;

/// Records the attempt of its main game scene as it is played: the fingers by frame (switches
/// as the controls raise them, the jump whenever its level changes), each frame's real length,
/// the seed and the clocks the level started from, and the runner's track (position, colour,
/// ground and skating at every physics step). When the attempt finishes faster than the level's
/// best time before it, or is the level's first finish, the pair is kept (`BestRunFiles`).
///
/// Nothing is kept of an attempt that was paused (the replay has no pause in it, so it would not
/// play back the same) or that ran longer than the buffers hold. The buffers are reserved when the
/// scene is built, so recording allocates nothing while the level runs. Does nothing while a kept
/// run is watched.
class BestRunRecorder : public platform::Component {
public:
    /// Frames and steps the buffers hold: five minutes at 120 frames a second and 50 steps a
    /// second.
    static constexpr std::size_t kMaxFrameTimes = 36000;
    static constexpr std::size_t kMaxEntries = 16384;
    static constexpr std::size_t kMaxSamples = 15000;

    struct Parts {
        platform::Rigidbody2D* body = nullptr;
        PlayerColor* color = nullptr;
        GroundedCheck* ground = nullptr;
        SpeedUpPickupPlayerBoost* boost = nullptr;
    };
    void SetParts(const Parts& parts);

    /// Raised once a run was handed to the writer, with the level's scene name.
    platform::Event<const std::string&> BestRunWasKeptEvent;

    const Replay& Recording() const { return _replay; }
    const RunTrack& Track() const { return _track; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void NoteFrameTime();
    void AddSample();
    void OnFinished();
    void Stop(const char* why);

    platform::Ref<platform::Rigidbody2D> _body;
    platform::Ref<PlayerColor> _color;
    platform::Ref<GroundedCheck> _ground;
    platform::Ref<SpeedUpPickupPlayerBoost> _boost;
    platform::Ref<GameControlsManager> _controls;
    platform::Ref<TimeManager> _time;

    std::string _level;
    Replay _replay;
    RunTrack _track;
    int _frame = 0;
    int _lastTimedFrame = -1;
    bool _jumpHeld = false;
    bool _recording = false;
    bool _firstStep = true;
    platform::EventSubscription _stateSubscription, _switchSubscription;
};

}  // namespace game
