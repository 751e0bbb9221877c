/*
 * Records an attempt as two parallel streams: input and frame lengths counted by drawn frame, and
 * the runner's state counted by physics step. Awake prepares the buffers and turns `_recording`
 * on, Start subscribes to the switch and the game state, and the fixed and late updates fill the
 * streams. End closes the attempt, raises the recording and, after a finish, may keep it as the
 * best run. `_recording` gates all of this, so a stopped, ended or watched attempt adds nothing
 * more.
 */
#include "game/bestrun/BestRunRecorder.h"

#include <limits>

#include "game/bestrun/BestRunFiles.h"
#include "game/bestrun/BestRuns.h"
#include "game/data/LevelDynamicData.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WatchSetup.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/input/GameControlsManager.h"
#include "game/ui/LevelCompleteSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

namespace {
constexpr const char* kTag = "[BestRunRecorder] ";
}

void BestRunRecorder::SetParts(const Parts& parts) {
    _body = parts.body;
    _color = parts.color;
    _ground = parts.ground;
    _boost = parts.boost;
}

platform::Event<const Replay&, bool>& BestRunRecorder::AttemptRecordedEvent() {
    struct Recorded {
        platform::Event<const Replay&, bool> event;
    };
    return platform::Application::Current().Statics<Recorded>().event;
}

void BestRunRecorder::Awake() {
    if (WatchSetup::IsWatching()) return;
    _level = BestRuns::LevelScene(MainGameSetup::WorldNum(), MainGameSetup::LevelNum());
    _replay.seed = platform::Random::Seed();
    _replay.hasSeed = true;
    _replay.startClock = BestRuns::ClockAtLevelLoad();
    // The checks against these same limits come before each `push_back`, so the vectors never grow
    // past what is reserved here.
    _replay.entries.reserve(kMaxEntries);
    _replay.frameTimes.reserve(kMaxFrameTimes);
    _track.samples.reserve(kMaxSamples);
    _track.stepSeconds = platform::Time::FixedDeltaTime();
    // The same hash later goes into the replay's `kept` line, and it decides whether the run still
    // fits the level when it is watched or shown as a ghost.
    if (EnvironmentManager* environment = EnvironmentManager::Instance())
        _track.levelHash = environment->GetSettings().levelFileHash;
    _recording = true;
}

void BestRunRecorder::Start() {
    if (!_recording) return;
    _controls = GameControlsManager::Instance();
    _time = TimeManager::Instance();
    // A switch is noted at once, with the number of the frame in progress, while the jump waits
    // for LateUpdate. Both use `_frame`, which only grows, so the entries stay in the frame order
    // that playback reads them in.
    if (GameControlsManager* controls = _controls.Get())
        _switchSubscription = controls->SwitchButtonWasPressedEvent.Subscribe([this] {
            if (!_recording) return;
            if (_replay.entries.size() == kMaxEntries) return Stop("more fingers than the recording holds");
            _replay.entries.push_back({_frame, Replay::ActionEnum::Switch});
        });
    if (GameplayManager* gameplay = GameplayManager::Instance())
        _stateSubscription =
            gameplay->GameStateDidChangeEvent.Subscribe([this](GameplayManager::GameStateEnum state) {
                if (!_recording) return;
                switch (state) {
                    case GameplayManager::GameStateEnum::Playing:
                    case GameplayManager::GameStateEnum::Resuming:
                        break;
                    case GameplayManager::GameStateEnum::Paused:
                        // Never cleared again: one pause is enough to bar the whole attempt from
                        // being kept, even after it resumes.
                        _paused = true;
                        break;
                    case GameplayManager::GameStateEnum::Finished:
                        // The state can change before this frame's LateUpdate, and End stops all
                        // recording, so the length has to be noted first. If that overruns the
                        // buffer, Stop has already cleared `_recording` and End does nothing.
                        NoteFrameTime();
                        End(true);
                        break;
                    default:  // dead, or leaving the level
                        NoteFrameTime();
                        End(false);
                        break;
                }
            });
}

void BestRunRecorder::OnDestroy() {
    // A level left by a restart or the home button ends its attempt here.
    if (_recording) End(false);
    // Both callbacks hold `this`, so they must not outlive the component.
    _stateSubscription.Reset();
    _switchSubscription.Reset();
}

void BestRunRecorder::EndRecording() {
    if (_recording) End(false);
}

// Gives the attempt up, unlike End: `AttemptRecordedEvent` is not raised and nothing is kept,
// because a recording with a gap could not be played back.
void BestRunRecorder::Stop(const char* why) {
    if (!_recording) return;
    _recording = false;
    platform::Log::Info(kTag + std::string("this attempt of ") + _level + " is not recorded: " + why);
}

void BestRunRecorder::NoteFrameTime() {
    // Once per frame, also when the attempt ends in the frame before the late step counts it.
    const platform::TimeState& time = platform::Application::Current().GetTime();
    if (_lastTimedAppFrame == time.frameCount) return;
    _lastTimedAppFrame = time.frameCount;
    const double seconds = time.unscaledDeltaTimeAsDouble;
    std::vector<Replay::FrameTime>& times = _replay.frameTimes;
    // Only changes of length are stored, each with the frame it starts at. Lengths of 1/60, 1/60
    // and 1/30 in frames 0 to 2 give two entries, for frames 0 and 2. The test comes before the
    // limit, so a full buffer still accepts frames of unchanged length.
    if (!times.empty() && times.back().seconds == seconds) return;
    if (times.size() == kMaxFrameTimes) return Stop("more frames than the recording holds");
    times.push_back({_frame, seconds});
}
void BestRunRecorder::AddSample() {
    platform::Rigidbody2D* body = _body.Get();
    if (!body) return;
    if (_track.samples.size() == kMaxSamples) {
        // The replay goes on; only a whole track can be kept with it.
        _trackFull = true;
        return;
    }
    RunTrack::Sample sample;
    sample.position = body->Position();
    const PlayerColor* color = _color.Get();
    // The colour sits in the bits of `kColorMask`, and the ground and skating bits are added
    // beside it. Without a colour component those bits are 0.
    sample.flags =
        static_cast<uint8_t>(color ? static_cast<int>(color->CurrentColor()) : 0) & RunTrack::kColorMask;
    if (const GroundedCheck* ground = _ground.Get(); ground && ground->IsGrounded())
        sample.flags |= RunTrack::kGrounded;
    if (const SpeedUpPickupPlayerBoost* boost = _boost.Get(); boost && boost->Skating())
        sample.flags |= RunTrack::kSkating;
    _track.samples.push_back(sample);
}

void BestRunRecorder::FixedUpdate() {
    if (!_recording) return;
    // Each step begins with what the last one left: the track's sample of the step before.
    if (_firstStep) {
        _firstStep = false;
        const TimeManager* time = _time.Get();
        // The first sample shows the runner as it was one step before this one, so its clock is
        // one step back. With steps of 0.02 s and a level clock of 0.02, the first sample belongs
        // to 0.
        _track.firstSampleClock = (time ? time->LevelElapsedTime() : 0.0f) - _track.stepSeconds;
    }
    AddSample();
}

void BestRunRecorder::LateUpdate() {
    if (!_recording) return;
    NoteFrameTime();
    // NoteFrameTime may have stopped the recording, and then no entry may follow.
    if (!_recording) return;
    if (const GameControlsManager* controls = _controls.Get()) {
        const bool held = controls->JumpButtonIsActive();
        // Only a change of level makes an entry: a jump held through frames 10 to 14 gives
        // JumpDown at 10 and JumpUp at 15.
        if (held != _jumpHeld) {
            if (_replay.entries.size() == kMaxEntries) return Stop("more fingers than the recording holds");
            _replay.entries.push_back(
                {_frame, held ? Replay::ActionEnum::JumpDown : Replay::ActionEnum::JumpUp});
            _jumpHeld = held;
        }
    }
    ++_frame;
}

// Called inside the frame that ends the attempt after its length was noted, or after the frame's
// steps (the level's unload, the game closing), which add no frame.
void BestRunRecorder::End(bool finished) {
    if (!_recording) return;
    // Cleared before the event is raised, so a listener that calls EndRecording, or the later
    // OnDestroy, cannot end the same attempt twice.
    _recording = false;
    if (finished) AddSample();  // where the finishing step left the runner
    // Frames that all ran on the fixed frame time make a replay of the first version.
    if (!_replay.startClock && _replay.frameTimes.size() == 1 &&
        _replay.frameTimes[0].seconds == Replay::kFixedFrameTime)
        _replay.frameTimes.clear();
    // Raised before KeepIfBest, which writes the `kept` line into `_replay`; listeners get the
    // replay without it.
    AttemptRecordedEvent().Invoke(_replay, finished);
    if (finished) KeepIfBest();
}

void BestRunRecorder::KeepIfBest() {
    if (!Replay::IsPlainLevelName(_level)) return;
    const float time = LevelCompleteSetup::Time();
    const std::shared_ptr<const LevelDynamicData> old = LevelCompleteSetup::OldLevelDynamicData();
    // A tie does not replace the old run: with a best of 12.5 s, another 12.5 s is not kept.
    const bool newBest = !old || !old->HasBestTime() || time < old->Time();
    if (!newBest) return;
    if (_trackFull) {
        platform::Log::Info(kTag + std::string("this attempt of ") + _level +
                            " cannot be kept: more steps than the track holds");
        return;
    }
    if (_paused) {
        platform::Log::Info(kTag + std::string("this attempt of ") + _level +
                            " cannot be kept: the attempt was paused");
        return;
    }
    // Time and level hash go into both the replay and the track, so the two halves of the pair
    // name the same run.
    _replay.kept = Replay::KeptRun{_level, time, _track.levelHash};
    _track.time = time;
    KeptRun run{_replay, _track};
    // A refused save also skips NoteKept and the event, so a run is never offered from memory when
    // its files were not queued.
    if (!BestRunFiles::Save(run)) return;
    BestRuns::NoteKept(run);
    platform::Log::Info(kTag + std::string("kept the best run of ") + _level + " (" + std::to_string(time) +
                        " s, " + std::to_string(_track.samples.size()) + " steps)");
    BestRunWasKeptEvent.Invoke(_level);
}

}  // namespace game
