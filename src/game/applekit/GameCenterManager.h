#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/util/Singleton.h"
#include "platform/core/Event.h"

namespace game {

/// An achievement as the service lists it.
class Achievement {
public:
    Achievement(std::string identifier, float percentComplete)
        : _identifier(std::move(identifier)), _percentComplete(percentComplete) {}
    const std::string& Identifier() const { return _identifier; }
    float PercentComplete() const { return _percentComplete; }

private:
    std::string _identifier;
    float _percentComplete;
};

/// One row of a leaderboard as the native layer reports it; the bidirectional controls U+202A,
/// U+200E and U+202C are removed from the name.
class LeaderboardItem {
public:
    LeaderboardItem(std::string playerDisplayName, int score, std::string formattedScore, bool isLocalPlayer,
                    int rank);
    const std::string& PlayerDisplayName() const { return _playerDisplayName; }
    int Score() const { return _score; }
    const std::string& FormattedScore() const { return _formattedScore; }
    bool IsLocalPlayer() const { return _isLocalPlayer; }
    int Rank() const { return _rank; }

private:
    std::string _playerDisplayName;
    int _score;
    std::string _formattedScore;
    bool _isLocalPlayer;
    int _rank;
};

/// What the manager keeps for the run and writes to "GameCenter.dat" at quit.
class GameCenterDynamicData {
public:
    const std::map<std::string, int>& NonSubmittedScores() const { return _nonSubmittedScores; }
    const std::optional<std::vector<Achievement>>& LastLoadedAchievements() const {
        return _lastLoadedAchievements;
    }
    void SetLastLoadedAchievements(std::optional<std::vector<Achievement>> list) {
        _lastLoadedAchievements = std::move(list);
    }
    /// Inserts or replaces.
    void AddNonSubmittedScore(const std::string& leaderboardID, int score) {
        _nonSubmittedScores[leaderboardID] = score;
    }
    void ClearNonSubmittedScores() { _nonSubmittedScores.clear(); }

    /// The record as an NRBF stream: class "GameCenterDynamicData" with `_nonSubmittedScores` as
    /// two parallel arrays (String[] ids, Int32[] scores) and `_lastLoadedAchievements` as an
    /// array of "Achievement" records (Identifier, PercentComplete) or null.
    std::vector<uint8_t> Serialize() const;

private:
    std::map<std::string, int> _nonSubmittedScores;
    std::optional<std::vector<Achievement>> _lastLoadedAchievements;
};

/// The game's entry to achievements and the leaderboard screen of the device's games service.
/// On this desktop build it takes the non-Apple branches: achievements and the leaderboard view go
/// to the games service, the Apple-only views log one line, and the native message handlers are
/// there for a native layer to call (none does here).
class GameCenterManager : public PersistentSingleton<GameCenterManager> {
public:
    static constexpr const char* kGameCenterDynamicDataFileName = "GameCenter.dat";
    static constexpr const char* kGameCenterDynamicDataKey = "GameCenterDynamicData";

    /// (error, leaderboardID, friends, everyone).
    using RetrieveScoresInLeaderboardDelegate = std::function<void(
        bool, const std::string&, const std::vector<LeaderboardItem>&, const std::vector<LeaderboardItem>&)>;

    /// The game's thirteen achievement names, in table order.
    static const std::vector<std::string>& AchievementNames();
    /// The games-service id of an achievement name, from the configuration; none when unknown.
    static std::optional<std::string> AndroidAchievementKey(const std::string& name);

    platform::Event<> LocalPlayerDidAuthenticateEvent;
    platform::Event<> LocalPlayerDidUnauthenticateEvent;
    platform::Event<const std::vector<Achievement>&> AchievementsWereLoadedEvent;

    void Awake() override;
    void OnApplicationQuit() override;

    void Init() {}
    bool IsLocalPlayerAuthenticated() const { return _authenticated; }
    const std::optional<std::vector<Achievement>>& LastLoadedAchievements() const;
    /// Maps a known name to its service id (unknown ids pass unchanged) and reports the progress.
    void ReportAchievement(const std::string& achievementID, float percent);
    void PresentLeaderboardViewController(const std::string& leaderboardID);
    void PresentGameCenterViewController();
    void RetrieveTop3ScoresInLeaderboard(const std::string&, RetrieveScoresInLeaderboardDelegate) {}
    void Retrieve3ScoresAroundCurrentPlayerInLeaderboard(const std::string&,
                                                         RetrieveScoresInLeaderboardDelegate) {}
    void ReportScore(const std::string&, int) {}
    void LoadAchievements() {}
    /// Clears the player's achievements in the games service, so a reset of progress resets them.
    void ResetAchievements();

    // Native message handlers.
    void LocalPlayerAuthenticatedHandler();
    void LocalPlayerNotAuthenticatedHandler();
    void RetrieveTop3ScoresInLeaderboardHandler(const std::string& message);
    void Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(const std::string& message);
    void ReportScoreHandler(const std::string& message);
    void LoadAchievementsHandler(const std::string& message);

    /// For the handlers' users (and tests): completions wait here by leaderboard id.
    void AddRetrieveTop3Completion(const std::string& id, RetrieveScoresInLeaderboardDelegate completion) {
        _retrieveTop3ScoreInLeaderboardCompletions[id].push_back(std::move(completion));
    }
    void AddRetrieve3AroundCompletion(const std::string& id, RetrieveScoresInLeaderboardDelegate completion) {
        _retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions[id].push_back(std::move(completion));
    }
    const GameCenterDynamicData& DynamicData() const { return _gameCenterDynamicData; }

private:
    void RetrieveHandler(const std::string& message,
                         std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>& completions,
                         const char* mapName);

    std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>
        _retrieveTop3ScoreInLeaderboardCompletions;
    std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>
        _retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions;
    GameCenterDynamicData _gameCenterDynamicData;
    bool _authenticated = false;
    platform::EventSubscription _signInSubscription;
};

}  // namespace game
