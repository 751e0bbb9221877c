#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/games/StoreGamesService.h"

namespace platform {

/// The games service of tests: a working service over a store in memory (or a file), whose
/// answers the test steers. Each request is answered on the main thread when the games module
/// delivers answers, after the frames the test chose for that operation (one by default: the
/// next frame); a request the test keeps unanswered gets its failure answer after
/// `kTimeoutFrames`, as a real back end's time-out would.
///
/// Operations are named as in the interface: "Authenticate", "LoadScores", "ReportScore",
/// "ReportAchievement", "OpenSlot", "CommitSlot", "ReadSlot", "FetchAllSlots", ...
class ScriptedGamesService : public StoreGamesService {
public:
    /// Frames of 0.02 s in the request time-out.
    static constexpr int kTimeoutFrames = static_cast<int>(kRequestTimeoutSeconds / 0.02);

    /// A store in memory, or in the database at `databasePath`.
    explicit ScriptedGamesService(const std::string& databasePath = ":memory:");

    void DeliverAnswers() override;
    void Shutdown() override;
    bool HasSavedGameClient() const override { return _store != nullptr && _hasClient; }

    // What the test chooses.
    /// Answers of `operation` come after `frames` deliveries (0 delivers at the next one too).
    void SetDelayFrames(const std::string& operation, int frames) { _delays[operation] = frames; }
    /// `operation` answers with its failure value.
    void SetFailing(const std::string& operation, bool failing = true);
    /// `operation` never answers: its failure comes after `kTimeoutFrames`.
    void SetUnanswered(const std::string& operation, bool unanswered = true);
    /// Sign-in answers with this status instead (Canceled, InternalError); none restores.
    void SetSignInStatus(std::optional<SignInStatusEnum> status) { _signInStatus = status; }
    /// Scores answers are replaced by this one (ties, rank -1); none restores.
    void SetScoresAnswer(std::optional<GamesScoresResult> answer) { _scoresAnswer = std::move(answer); }
    void SetHasSavedGameClient(bool has) { _hasClient = has; }
    /// Signs the service out, as the device would when the player signs out elsewhere.
    void SignOutExternally();

    /// The store the answers come from (to lay down or read records directly).
    GamesStore& Store() { return *_store; }
    /// Requests made so far, by operation, in order.
    const std::vector<std::string>& Requests() const { return _requests; }
    std::size_t RequestCount(const std::string& operation) const;
    /// Requests waiting for an answer.
    std::size_t PendingCount() const { return _pending.size(); }

protected:
    void Submit(const char* operation, Job job, Answer failure) override;
    std::optional<SignInStatusEnum> ForcedSignInStatus() override { return _signInStatus; }
    void AdjustScores(GamesScoresResult& result) override;
    std::string LoginName() const override { return "Local Player"; }

private:
    struct Pending {
        std::string operation;
        Job job;
        Answer failure;
        int framesLeft;
        bool fails;
    };

    std::unique_ptr<GamesStore> _store;
    bool _hasClient = true;
    std::map<std::string, int> _delays;
    std::set<std::string> _failing, _unanswered;
    std::optional<SignInStatusEnum> _signInStatus;
    std::optional<GamesScoresResult> _scoresAnswer;
    std::vector<Pending> _pending;
    std::vector<std::string> _requests;
};

}  // namespace platform
