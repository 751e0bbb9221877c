#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace game {

/// What one attempt came to.
struct AttemptResult {
    enum class OutcomeEnum { Finished, Dead, Timeout };

    OutcomeEnum outcome = OutcomeEnum::Timeout;
    float time = 0.0f;  // the level clock when the attempt ended
    int64_t score = 0;  // the leaderboard score the game reports: of a finish outside a tutorial, else 0
    int frames = 0;     // from frame 0 to the frame in which the attempt ended
    int deaths = 0;
    int respawns = 0;
    /// Where the runner was (x, world units, as the frame began) at each of the first deaths.
    static constexpr int kDeathPlacesKept = 8;
    std::array<float, kDeathPlacesKept> deathsAt{};
    int pickedCoins = 0, totalCoins = 0;
    int pickedCrystals = 0, totalCrystals = 0;
    bool colorSwitchUsed = false;
    float progress = 0.0f;
    /// False when a save of the run failed (the caller that knows sets it).
    bool saved = true;

    static const char* OutcomeName(OutcomeEnum outcome);
    /// The result as the one-line JSON object of the simulation tool.
    std::string ToJson() const;
};

/// Watches one attempt of the main game scene, in a window or headless, and gathers what it came
/// to: the outcome and the frame it ended in, deaths and where they happened, respawns, pickups,
/// the colour switch and the progress. The driver of the frames tells it each frame's number
/// (from 0, the frame in which the attempt starts).
class AttemptObserver {
public:
    AttemptObserver() = default;
    ~AttemptObserver() { Stop(); }
    AttemptObserver(const AttemptObserver&) = delete;
    AttemptObserver& operator=(const AttemptObserver&) = delete;

    /// Starts on the attempt of the main game scene loaded now (after its load, before its
    /// first frame); forgets any earlier one.
    void Watch();
    /// Before each frame of the attempt.
    void BeginFrame(int frame);
    /// After a frame: ends the attempt as a time-out once the level clock reached `maxSeconds`.
    /// Returns whether the attempt has ended.
    bool CheckTimeout(float maxSeconds);
    bool Ended() const { return _ended; }
    /// The result so far (final once the attempt ended).
    AttemptResult Result() const;
    /// Stops listening (before the scene goes).
    void Stop();

private:
    void Capture(AttemptResult::OutcomeEnum outcome);
    void Refresh(AttemptResult& result) const;

    AttemptResult _result;
    int _frame = 0;
    float _frameStartX = 0.0f;  // the runner's x as the current frame began
    bool _ended = false;
    platform::EventSubscription _deathSubscription, _teleportSubscription, _stateSubscription;
};

}  // namespace game
