#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/device/games/GamesService.h"
#include "platform/device/games/GamesStore.h"

namespace platform {

/// The games service over a `GamesStore`, with how its work runs left to the subclass: the local
/// service runs it on a worker thread, the scripted one on the main thread when a test says, the
/// null one has no store at all.
///
/// Every request becomes a job (which reads or writes the store, or gets none when the store is
/// unusable) that makes an answer; `Submit` runs the job off the call and has the answer
/// delivered by `DeliverAnswers`, or the request's failure answer when no answer came in time.
/// Jobs never touch this object: what they need is copied into them on the main thread.
class StoreGamesService : public GamesService {
public:
    bool IsAuthenticated() const override { return _authenticated; }
    void Authenticate(bool silent, std::function<void(SignInStatusEnum)> callback) override;
    std::optional<GamesPlayer> LocalUser() const override;

    FriendsStatusEnum LastFriendsLoadStatus() const override { return _friendsStatus; }
    void RequestFriendsAccess(std::function<void(bool granted)> callback) override;
    void LoadFriends(std::function<void(bool ok, std::vector<GamesPlayer> friends)> callback) override;

    void LoadScores(const std::string& leaderboardId, int rows,
                    std::function<void(GamesScoresResult)> callback) override;
    void LoadUsers(std::vector<std::string> ids,
                   std::function<void(std::vector<std::optional<GamesPlayer>>)> callback) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool ok)> callback) override;
    void ShowLeaderboardView(const std::string& leaderboardId) override;

    void ReportAchievement(const std::string& id, double percent,
                           std::function<void(bool ok)> callback) override;
    void LoadAchievements(std::function<void(bool ok, std::vector<GamesAchievement>)> callback) override;
    void ResetAchievements(std::function<void(bool ok)> callback) override;
    void ShowAchievementsView() override;

    void OpenSlot(const std::string& name, ConflictStrategyEnum strategy,
                  std::function<void(SavedGameStatusEnum, SavedGameMetadata)> callback) override;
    void CommitSlot(const SavedGameMetadata& slot, int64_t totalPlayedMs, std::vector<uint8_t> bytes,
                    std::function<void(SavedGameStatusEnum, SavedGameMetadata)> callback) override;
    void ReadSlot(const SavedGameMetadata& slot,
                  std::function<void(SavedGameStatusEnum, std::vector<uint8_t>)> callback) override;
    void DeleteSlot(const SavedGameMetadata& slot) override;
    void FetchAllSlots(
        std::function<void(SavedGameStatusEnum, std::vector<SavedGameMetadata>)> callback) override;

    void SetCatalogue(GamesCatalogue catalogue) override {
        _catalogue = std::move(catalogue);
        _catalogueSource = nullptr;
    }
    void SetCatalogueSource(std::function<GamesCatalogue()> source) override {
        _catalogueSource = std::move(source);
    }
    const GamesCatalogue& Catalogue();

    /// The profile a sign-in picks: empty for the current one (or, when there is none, a new one
    /// named after the system login).
    void SetWantedProfile(std::string name) { _wantedProfile = std::move(name); }

    /// How many rows the leaderboard screen shows before the player's own.
    static constexpr int kScreenRows = 8;

    /// Leaderboard rows with names, best first, for the service's own screen (answered as usual).
    void LoadTopScores(const std::string& leaderboardId, int count,
                       std::function<void(std::vector<std::pair<GamesScore, std::string>>)> callback);

protected:
    using Answer = std::function<void()>;
    /// Reads or writes the store (null when there is none or it could not be opened) and makes
    /// the answer to deliver. Runs off the call, on whatever thread the subclass chooses.
    using Job = std::function<Answer(GamesStore* store)>;

    /// Runs `job` off the call; its answer (or `failure`, when none comes in time) is delivered
    /// once by `DeliverAnswers`. `operation` names the request in logs and test plans.
    virtual void Submit(const char* operation, Job job, Answer failure) = 0;

    /// The name a new profile gets when the player signs in the first time.
    virtual std::string LoginName() const;

    /// Asks the player whether to sign in as `name` (the interactive sign-in); the answer comes
    /// on the main thread. Without a screen of its own the service signs in.
    virtual void AskToSignIn(const std::string& /*name*/, std::function<void(bool accepted)> answer) {
        answer(true);
    }

    /// A leaderboard to show on the service's own screen: the best rows, and the player's row
    /// after them when it ranks lower. The title is the catalogue's, else the id.
    struct LeaderboardScreen {
        std::string title;
        std::vector<std::pair<GamesScore, std::string>> rows;
        std::optional<GamesScore> playerRow;
    };
    /// Every catalogued achievement (then any other the player has) with the player's progress.
    struct AchievementsScreen {
        std::vector<std::pair<std::string, double>> rows;  // title, percent
    };
    /// Shows the screens; without screens of its own the service logs one line.
    virtual void PresentLeaderboard(const LeaderboardScreen& screen);
    virtual void PresentAchievements(const AchievementsScreen& screen);

    // Hooks for the scripted service, applied on the main thread as answers are delivered.
    virtual std::optional<SignInStatusEnum> ForcedSignInStatus() { return std::nullopt; }
    virtual void AdjustScores(GamesScoresResult&) {}

    /// Forgets the signed-in player.
    void SignOut() {
        _authenticated = false;
        _user.reset();
    }
    /// The signed-in profile's id, empty while signed out.
    std::string ProfileId() const { return _user ? _user->id : std::string(); }

private:
    void FinishSignIn(std::optional<GamesPlayer> player, std::function<void(SignInStatusEnum)> callback);

    bool _authenticated = false;
    std::optional<GamesPlayer> _user;
    std::string _wantedProfile;
    FriendsStatusEnum _friendsStatus = FriendsStatusEnum::Unknown;
    GamesCatalogue _catalogue;
    std::function<GamesCatalogue()> _catalogueSource;  // made into `_catalogue` at first use
};

}  // namespace platform
