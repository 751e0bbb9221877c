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

/// The one recorder of the player's attempts: it records the attempt of its main game scene as it
/// is played, the fingers by frame (switches as the controls raise them, the jump whenever its
/// level changes), each frame's real length, the seed and the clocks the level started from, and
/// the runner's track (position, colour, ground and skating at every physics step).
///
/// The recording ends with the attempt: at the finish, at a death that ends it, when the level is
/// left, or when `EndRecording` is called. Every ended recording is raised through
/// `AttemptRecordedEvent` (the game's `--record` writes it); a finish faster than the level's best
/// time before it, or the level's first finish, is also kept as the level's best run
/// (`BestRunFiles`, `BestRuns::NoteKept`), replay and track together.
///
/// A paused attempt is recorded but not kept (the replay has no pause in it, so it would not play
/// back the same), and so is one whose track outgrew its buffer; an attempt with more frames or
/// fingers than the replay's buffers hold is neither. The buffers are
/// reserved when the scene is built, so recording allocates nothing while the level runs. Does
/// nothing while a kept run is watched.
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

    /// The current application's event for every recording that came to its end, whole: the replay
    /// of the attempt (without a `kept` line), and whether the attempt finished. Raised on the main
    /// thread inside the frame that ends the attempt (or its scene's unload): a listener must not
    /// load scenes.
    static platform::Event<const Replay&, bool>& AttemptRecordedEvent();

    const Replay& Recording() const { return _replay; }
    const RunTrack& Track() const { return _track; }
    bool IsRecording() const { return _recording; }
    /// Ends the recording of an attempt that did not finish (the game is closing mid-attempt).
    void EndRecording();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void NoteFrameTime();
    void AddSample();
    void End(bool finished);
    void KeepIfBest();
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
    int _lastTimedAppFrame = -1;  // the application frame whose length was last noted
    bool _jumpHeld = false;
    bool _recording = false;
    bool _paused = false;
    bool _trackFull = false;
    bool _firstStep = true;
    platform::EventSubscription _stateSubscription, _switchSubscription;
};

}  // namespace game
