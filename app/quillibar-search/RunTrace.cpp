/*
 * Plays one replay through the attempt runner and writes a readable log of it. Event handlers and
 * per-frame comparisons with the last known state both append words to one shared string, which is
 * printed with the runner's position and speed and then emptied. Frames without news are skipped,
 * except at the regular interval and at the end.
 */
#include "RunTrace.h"

#include <string>

#include "game/flow/MainGameParts.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/AttemptRunner.h"

namespace search {

// `every` must not be zero, as it divides the frame number. A failed start is reported on `out` as
// well, and nothing is played.
void RunTrace::Print(const game::LevelDescription& level, const game::Replay& replay, const std::string& dataDir,
                     float maxSeconds, int every, std::FILE* out) {
    game::AttemptRunner::Options options;
    options.dataDir = dataDir;
    options.seed = replay.seed;
    options.maxSeconds = maxSeconds;
    game::AttemptRunner runner(options, level);
    if (!runner.Begin()) {
        std::fprintf(out, "cannot start: %s\n", runner.Error().c_str());
        return;
    }
    game::MainGameParts* parts = game::MainGameParts::Instance();
    platform::Rigidbody2D* body = parts->PlayerRigidbody2D();
    game::PlayerController* player = parts->GetPlayerController();
    auto* color = parts->PlayerObject()->GetComponent<game::PlayerColor>();
    auto* ground = parts->PlayerObject()->GetComponent<game::GroundedCheck>();
    std::string events;
    platform::EventSubscription kick =
        player->PlayerDidPerformLateColorSwitchBoostEvent.Subscribe([&events] { events += " KICK"; });
    platform::EventSubscription death =
        player->PlayerDidHitDeadlyElementEvent.Subscribe([&events](game::PlayerController&) { events += " DEATH"; });
    runner.Play(replay);

    std::size_t nextEntry = 0;
    int picked = 0;
    std::string lastGround = "-";
    // No colour has this value, so the first frame names the starting colour.
    int lastColor = -1;
    bool going = true;
    while (going) {
        const int frame = runner.Frame();
        // Presses are noted before the step that plays them, so they share a line with their
        // effects. The entries must be in frame order: one with an earlier frame than the current
        // would hold up all that follow.
        while (nextEntry < replay.entries.size() && replay.entries[nextEntry].frame == frame) {
            auto action = replay.entries[nextEntry++].action;
            events += action == game::Replay::ActionEnum::JumpDown ? " jump-down"
                      : action == game::Replay::ActionEnum::JumpUp ? " jump-up"
                                                                   : " switch";
        }
        going = runner.StepFrame();
        const game::AttemptResult result = runner.Result();
        if (result.pickedCoins + result.pickedCrystals != picked) {
            picked = result.pickedCoins + result.pickedCrystals;
            events += " picked(" + std::to_string(result.pickedCoins) + "c " + std::to_string(result.pickedCrystals) + "k)";
        }
        // The dash stands for being in the air, so both landing and leaving the ground show up as
        // a change.
        std::string groundTag = ground->IsGrounded() ? std::string(ground->GroundTag()) : "-";
        if (groundTag != lastGround) {
            events += " ground:" + groundTag;
            lastGround = groundTag;
        }
        const int colorNow = static_cast<int>(color->CurrentColor());
        if (colorNow != lastColor) {
            events += colorNow == 1 ? " colour:Red" : " colour:Blue";
            lastColor = colorNow;
        }
        // With `every` at 25, frames 25, 50 and 75 are printed even when nothing happened.
        if (!events.empty() || frame % every == 0 || !going) {
            const platform::Vector2 p = body->Position(), v = body->Velocity();
            std::fprintf(out, "%5d x %7.2f y %5.2f vx %5.2f vy %6.2f%s\n", frame, static_cast<double>(p.x),
                         static_cast<double>(p.y), static_cast<double>(v.x), static_cast<double>(v.y), events.c_str());
            events.clear();
        }
    }
    std::fprintf(out, "%s\n", runner.Result().ToJson().c_str());
}

}  // namespace search
