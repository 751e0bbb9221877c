#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Application;

/// How a sign-in request ended.
enum class SignInStatusEnum { Success = 0, InternalError = 1, Canceled = 2 };
/// "Success", "InternalError", "Canceled".
const char* SignInStatusName(SignInStatusEnum status);

/// A player of the games service. Names are sanitised by the service (valid UTF-8, no control or
/// direction characters, at most `kMaxPlayerNameCodePoints`) and must be shown with markup off.
struct GamesPlayer {
    std::string id;
    std::string userName;

    bool operator==(const GamesPlayer&) const = default;
};

/// One row of a leaderboard. Scores are milliseconds: lower is better.
struct GamesScore {
    std::string userId;
    /// 1 = best; -1 when the service gives no rank.
    int rank = -1;
    int64_t value = 0;
    /// The plain milliseconds below a minute ("26650"), "m:ss.mmm" from a minute on ("1:05.432").
    std::string formattedValue;
};

/// The answer to a scores request.
struct GamesScoresResult {
    bool valid = false;
    /// The signed-in player's own row, when the player has a score on this board.
    std::optional<GamesScore> playerScore;
    std::vector<GamesScore> scores;
};

/// An achievement's progress for the signed-in player, in percent (100 = unlocked).
struct GamesAchievement {
    std::string id;
    double percent = 0.0;
};

enum class FriendsStatusEnum { Unknown, Ok, ResolutionRequired, NotAuthorized };

/// What the service's own screens call the game's boards and achievements (a service on a network
/// has these from its console): (id, title) pairs, achievements in the order they are shown.
struct GamesCatalogue {
    std::vector<std::pair<std::string, std::string>> leaderboards;
    std::vector<std::pair<std::string, std::string>> achievements;
};

/// Saved-game request statuses; callers only tell success from the rest.
enum class SavedGameStatusEnum { Success, InternalError, TimeoutError, AuthenticationError, BadInputError };

/// Which version an open keeps when two versions of a slot were committed from the same base.
enum class ConflictStrategyEnum { UseMostRecentlySaved, UseLongestPlaytime, UseOriginal };

/// A slot as an open returned it. A commit or a read needs the metadata of an open slot.
struct SavedGameMetadata {
    std::string fileName;
    int64_t totalPlayedMs = 0;
    /// The version the open saw; a commit against an older version records a conflict.
    int64_t version = 0;
    bool isOpen = false;
};

/// The device's games service: sign-in, friends, leaderboards, achievements and saved games.
///
/// Every request is answered exactly once, on the main thread, from the queue that the games
/// module drains at the start of each frame — never inside the call — and within a bounded time
/// (`kRequestTimeoutSeconds` of real time; a back end that could not answer by then answers with
/// the request's failure value, and its late answer is dropped). Callbacks may be empty.
///
/// A back end starts signed out in every process: `IsAuthenticated` is false until a sign-in
/// request succeeded, and it is true before that request's callback runs.
///
/// Slot names must match [A-Za-z0-9._~-]{1,100} and not start with "."; others are refused
/// with `BadInputError`. Slot bytes are kept exactly as given.
///
/// The application holds one (`Current`); without an installed one it is the null back end.
/// Main thread only.
class GamesService {
public:
    static constexpr double kRequestTimeoutSeconds = 10.0;
    static constexpr int kMaxPlayerNameCodePoints = 32;
    static constexpr std::size_t kMaxSlotBytes = std::size_t{3} << 20;

    virtual ~GamesService() = default;

    /// The current application's service; installs the null back end on first use.
    static GamesService& Current();
    /// Replaces the current application's service (and installs the module that answers it).
    static GamesService& Install(Application& app, std::unique_ptr<GamesService> service);

    /// Whether a slot name is acceptable (see the class comment).
    static bool IsValidSlotName(std::string_view name);

    /// Delivers the answers that are due. Called by the games module at the start of each frame.
    virtual void DeliverAnswers() = 0;
    /// At quit: waits (bounded) for the work in flight, delivers its answers, then stops.
    virtual void Shutdown() {}

    // Set-up of the social back end.
    virtual void SetDebugLog(bool) {}
    virtual void Activate() {}
    /// The titles the service's own screens show; ids without one show as they are.
    virtual void SetCatalogue(GamesCatalogue) {}
    /// The same, made by `source` when a screen first needs it (main thread), for titles that
    /// depend on what is chosen after the service is set up (the game's language).
    virtual void SetCatalogueSource(std::function<GamesCatalogue()>) {}

    // Sign-in.
    virtual bool IsAuthenticated() const = 0;
    /// Silent: signs in the device's player without asking. Interactive: asks the player (the
    /// service's own sign-in screen), who may cancel.
    virtual void Authenticate(bool silent, std::function<void(SignInStatusEnum)> callback) = 0;
    /// The signed-in player, none while signed out.
    virtual std::optional<GamesPlayer> LocalUser() const = 0;

    // Friends.
    virtual FriendsStatusEnum LastFriendsLoadStatus() const = 0;
    virtual void RequestFriendsAccess(std::function<void(bool granted)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool ok, std::vector<GamesPlayer> friends)> callback) = 0;

    // Leaderboards.
    /// Up to `rows` rows centred on the signed-in player (the top rows when the player has no
    /// score), public collection, all time, never from a cache.
    virtual void LoadScores(const std::string& leaderboardId, int rows,
                            std::function<void(GamesScoresResult)> callback) = 0;
    /// One entry per id in order; unknown or empty ids give an empty entry.
    virtual void LoadUsers(std::vector<std::string> ids,
                           std::function<void(std::vector<std::optional<GamesPlayer>>)> callback) = 0;
    /// Keeps the player's best (lowest) score; a worse one still succeeds.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool ok)> callback) = 0;
    virtual void ShowLeaderboardView(const std::string& leaderboardId) = 0;

    // Achievements.
    /// Progress never goes down; 100 unlocks. Reporting the same again succeeds.
    virtual void ReportAchievement(const std::string& id, double percent,
                                   std::function<void(bool ok)> callback) = 0;
    virtual void LoadAchievements(std::function<void(bool ok, std::vector<GamesAchievement>)> callback) = 0;
    /// Clears the signed-in player's achievements.
    virtual void ResetAchievements(std::function<void(bool ok)> callback) = 0;
    virtual void ShowAchievementsView() = 0;

    // Saved games.
    /// False when the service has no saved-game store (the database could not be opened).
    virtual bool HasSavedGameClient() const = 0;
    /// Opens (creating it empty when missing) the slot; pending conflicts are resolved here.
    virtual void OpenSlot(const std::string& name, ConflictStrategyEnum strategy,
                          std::function<void(SavedGameStatusEnum, SavedGameMetadata)> callback) = 0;
    virtual void CommitSlot(const SavedGameMetadata& slot, int64_t totalPlayedMs, std::vector<uint8_t> bytes,
                            std::function<void(SavedGameStatusEnum, SavedGameMetadata)> callback) = 0;
    virtual void ReadSlot(const SavedGameMetadata& slot,
                          std::function<void(SavedGameStatusEnum, std::vector<uint8_t>)> callback) = 0;
    /// No answer.
    virtual void DeleteSlot(const SavedGameMetadata& slot) = 0;
    /// The slots of the signed-in player, ordered by name.
    virtual void FetchAllSlots(
        std::function<void(SavedGameStatusEnum, std::vector<SavedGameMetadata>)> callback) = 0;
};

}  // namespace platform
