/*
 * Joins the game to the device's games service for achievements and the leaderboard view, and
 * keeps a small record of the run that is written out at quit. The social facade's sign-in changes
 * set the signed-in flag and raise the matching events. Native messages come in as JSON text:
 * their handlers read them leniently, then store failed scores and loaded achievements in the
 * record, or hand leaderboard rows to a completion waiting under the leaderboard's id. At quit the
 * record becomes an NRBF byte stream and goes to the background writer.
 */
#include "game/applekit/GameCenterManager.h"

#include <nlohmann/json.hpp>

#include "game/services/TavrinConfig.h"
#include "game/services/TavrinSocial.h"
#include "platform/core/Log.h"
#include "platform/device/games/GamesService.h"
#include "platform/serial/NrbfWriter.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"

namespace game {

namespace {

using Json = nlohmann::json;
// The root record and the achievement records both name this library, so the two uses have to stay
// the same.
constexpr const char* kLibrary = "Quillibar, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Each mark is three bytes long in UTF-8, hence the 3 in the erase. The search starts again from
// the front after each removal, until none of that mark is left: U+202A, "Player", U+202C comes
// out as "Player".
std::string StripDirectionControls(std::string name) {
    for (const char* mark : {"\xE2\x80\xAA", "\xE2\x80\x8E", "\xE2\x80\xAC"})
        for (std::size_t at = name.find(mark); at != std::string::npos; at = name.find(mark))
            name.erase(at, 3);
    return name;
}

// A member of a native message: a missing or mistyped one reads as 0 or empty.
int64_t IntOf(const Json& object, const char* key) {
    // The object test comes first because a message that failed to parse is a discarded value, not
    // an object, and has to read like an empty one. A JSON true is not a number and reads as 0, so
    // flags count only when sent as numbers; a fraction such as 2.9 is cut to 2.
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_number() ? it->get<int64_t>() : 0;
}
double NumberOf(const Json& object, const char* key) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}
std::string TextOf(const Json& object, const char* key) {
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
const Json& ListOf(const Json& object, const char* key) {
    // Static, because the function returns a reference and the fallback must outlive the call. A
    // list that is found is not copied: it stays part of `object` and lives only as long as that
    // does.
    static const Json empty = Json::array();
    const auto it = object.is_object() ? object.find(key) : object.end();
    return it != object.end() && it->is_array() ? *it : empty;
}

// Keeps one row for each entry, in the message's order. An entry that is not an object is not
// skipped but becomes a row of empty texts and zeros.
std::vector<LeaderboardItem> Items(const Json& list) {
    std::vector<LeaderboardItem> items;
    for (const Json& entry : list)
        items.emplace_back(TextOf(entry, "playerDisplayName"), static_cast<int>(IntOf(entry, "score")),
                           TextOf(entry, "formattedScore"), IntOf(entry, "isLocalPlayer") != 0,
                           static_cast<int>(IntOf(entry, "rank")));
    return items;
}

}  // namespace

LeaderboardItem::LeaderboardItem(std::string playerDisplayName, int score, std::string formattedScore,
                                 bool isLocalPlayer, int rank)
    : _playerDisplayName(StripDirectionControls(std::move(playerDisplayName))),
      _score(score),
      _formattedScore(std::move(formattedScore)),
      _isLocalPlayer(isLocalPlayer),
      _rank(rank) {}

std::vector<uint8_t> GameCenterDynamicData::Serialize() const {
    using platform::NrbfValue;
    platform::NrbfGraph graph;
    auto root = std::make_shared<platform::NrbfClassLayout>();
    root->name = GameCenterManager::kGameCenterDynamicDataKey;
    root->libraryName = kLibrary;
    // The values are matched to these names by position: ids first, scores second, achievements
    // third.
    root->memberNames = {"_nonSubmittedScoreIds", "_nonSubmittedScores", "_lastLoadedAchievements"};
    // Added without values for now, since they refer to arrays that are not in the graph yet; they
    // are filled in by node id further down.
    const platform::NrbfNodeId rootId = graph.AddClass(root, {});
    platform::NrbfArray ids, scores;
    ids.elementType = platform::NrbfTypeInfo::String();
    scores.elementType = platform::NrbfTypeInfo::Primitive(platform::NrbfFormat::PrimitiveTypeEnum::Int32);
    // One pass fills both arrays, so an id and its score share an index. Scores of 5 for "a" and 9
    // for "b" give the ids "a", "b" and the scores 5, 9, both of length 2.
    for (const auto& [id, score] : _nonSubmittedScores) {
        ids.elements.push_back(NrbfValue::String(id));
        scores.elements.push_back(NrbfValue::Int32(score));
    }
    // The lengths are read here because the arrays are moved into the graph right after.
    ids.lengths = {static_cast<int32_t>(ids.elements.size())};
    scores.lengths = ids.lengths;
    std::vector<NrbfValue> values{NrbfValue::Reference(graph.AddArray(std::move(ids))),
                                  NrbfValue::Reference(graph.AddArray(std::move(scores))), NrbfValue::Null()};
    if (_lastLoadedAchievements) {
        // One layout is shared by all the achievement records.
        auto layout = std::make_shared<platform::NrbfClassLayout>();
        layout->name = "Achievement";
        layout->libraryName = kLibrary;
        layout->memberNames = {"Identifier", "PercentComplete"};
        platform::NrbfArray list;
        list.elementType = platform::NrbfTypeInfo::Class("Achievement", kLibrary);
        for (const Achievement& achievement : *_lastLoadedAchievements)
            list.elements.push_back(NrbfValue::Reference(
                graph.AddClass(layout, {NrbfValue::String(achievement.Identifier()),
                                        NrbfValue::Single(achievement.PercentComplete())})));
        list.lengths = {static_cast<int32_t>(list.elements.size())};
        // Replaces the null put there above. A list that was loaded but is empty is thus written
        // as an array of length 0, and only one that was never loaded stays null.
        values[2] = NrbfValue::Reference(graph.AddArray(std::move(list)));
    }
    std::get<platform::NrbfClass>(graph.Node(rootId).content).values = std::move(values);
    graph.SetRoot(rootId);
    auto written = platform::NrbfWriter::Write(graph);
    // A failed write gives an empty vector, which the quit handler takes as nothing to save.
    return written ? std::move(written.Value()) : std::vector<uint8_t>();
}

const std::vector<std::string>& GameCenterManager::AchievementNames() {
    static const std::vector<std::string> names = {"CompleteAllObjectivesEverywhere",
                                                   "CollectAllCoinsEverywhere",
                                                   "CollectAllCrystalsEverywhere",
                                                   "FinishHalfTheLevels",
                                                   "FinishTheGame",
                                                   "3StarsEverywhere",
                                                   "CompleteAllObjectivesWorld1",
                                                   "CollectAllCoinsWorld1",
                                                   "CollectAllCrystalsWorld1",
                                                   "FinishWorld1",
                                                   "3StarsEverywhereWorld1",
                                                   "CompleteAllObjectivesSomewhere",
                                                   "3StarsSomewhere"};
    return names;
}

std::optional<std::string> GameCenterManager::AndroidAchievementKey(const std::string& name) {
    const TavrinConfig* config = TavrinConfig::Instance();
    const TavrinAchievement* achievement = config ? config->FindAchievement(name) : nullptr;
    // No configuration, an unknown name and an empty service id all come to the same answer, none,
    // and the caller then falls back on the name it was given.
    if (!achievement || achievement->googleIdentifier.empty()) return std::nullopt;
    return achievement->googleIdentifier;
}

void GameCenterManager::Awake() {
    // Nothing is read back on this platform: the run starts with empty data.
    _gameCenterDynamicData = GameCenterDynamicData();
    // No native layer reports the player here: the social facade's sign-ins and sign-outs stand
    // for it, so the screens that follow the player's sign-in (the level selection) hear them.
    platform::Ref<GameCenterManager> self(this);
    // The callback goes through `self` instead of `this`, so a call that comes when the manager is
    // gone finds null and stops. A status equal to the current one is dropped, so the events are
    // raised only on a change; as the flag starts out false, a first report of "signed out" raises
    // nothing.
    _signInSubscription = TavrinSocial::AuthenticationStatusChanged().Subscribe([self](bool signedIn) {
        GameCenterManager* manager = self.Get();
        if (!manager || manager->_authenticated == signedIn) return;
        if (signedIn)
            manager->LocalPlayerAuthenticatedHandler();
        else
            manager->LocalPlayerNotAuthenticatedHandler();
    });
}

void GameCenterManager::OnApplicationQuit() {
    std::vector<uint8_t> bytes = _gameCenterDynamicData.Serialize();
    // Without bytes no write is asked for, so a failed serialization does not replace the file
    // with an empty one.
    if (bytes.empty()) return;
    platform::BackgroundWriter::Current().Write(
        platform::DataPaths::PersistentDataPath() + "/" + kGameCenterDynamicDataFileName, std::move(bytes));
}

const std::optional<std::vector<Achievement>>& GameCenterManager::LastLoadedAchievements() const {
    return _gameCenterDynamicData.LastLoadedAchievements();
}

void GameCenterManager::ReportAchievement(const std::string& achievementID, float percent) {
    if (achievementID.empty()) return;
    const std::string id = AndroidAchievementKey(achievementID).value_or(achievementID);
    // The callback keeps its own copy of `id`, as it may run after this method has returned.
    platform::GamesService::Current().ReportAchievement(id, percent, [id](bool ok) {
        platform::Log::Info("Unlock achievement " + id + (ok ? " successful" : " failed"));
    });
}

void GameCenterManager::PresentLeaderboardViewController(const std::string& leaderboardID) {
    platform::GamesService::Current().ShowLeaderboardView(leaderboardID);
}

void GameCenterManager::PresentGameCenterViewController() {
    platform::Log::Info(
        "[GameCenterManager] PresentGameCenterViewController: no Game Center on this platform");
}

void GameCenterManager::ResetAchievements() {
    platform::GamesService::Current().ResetAchievements([](bool ok) {
        if (!ok)
            platform::Log::Warning("[GameCenterManager] the games service could not reset the achievements");
    });
}

void GameCenterManager::LocalPlayerAuthenticatedHandler() {
    // Set before the event is raised, so that a listener asking the manager already sees the
    // player as signed in.
    _authenticated = true;
    const std::map<std::string, int> scores = _gameCenterDynamicData.NonSubmittedScores();
    _gameCenterDynamicData.ClearNonSubmittedScores();
    for (const auto& [id, score] : scores) ReportScore(id, score);
    LocalPlayerDidAuthenticateEvent.Invoke();
}

void GameCenterManager::LocalPlayerNotAuthenticatedHandler() {
    _authenticated = false;
    LocalPlayerDidUnauthenticateEvent.Invoke();
}

// Shared by both kinds of leaderboard request, which differ only in the map of waiting completions
// and the name used in the warning. An error does not end the call early: the completion gets the
// flag together with whatever rows were read.
void GameCenterManager::RetrieveHandler(
    const std::string& message,
    std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>& completions,
    const char* mapName) {
    // Parsing with exceptions off turns malformed text into a discarded value; the id then reads
    // as empty and the error flag as false.
    const Json parsed = Json::parse(message, nullptr, false);
    const bool error = IntOf(parsed, "error") != 0;
    const std::string id = TextOf(parsed, "leaderboardID");
    const std::vector<LeaderboardItem> friends = Items(ListOf(parsed, "friendScores"));
    const std::vector<LeaderboardItem> everyone = Items(ListOf(parsed, "globalScores"));
    const auto it = completions.find(id);
    // The list can be empty under a known id, because taking the last completion leaves its entry
    // in the map.
    if (it == completions.end() || it->second.empty()) {
        platform::Log::Warning(std::string(mapName) + " does not exist for specified leaderboard: " + id);
        return;
    }
    // The newest completion is served first: with A and then B waiting, the first message goes to
    // B and the next to A. It is moved out and removed before the call, so it can register another
    // one for the same leaderboard without disturbing the list.
    RetrieveScoresInLeaderboardDelegate completion = std::move(it->second.back());
    it->second.pop_back();
    if (completion) completion(error, id, friends, everyone);
}

void GameCenterManager::RetrieveTop3ScoresInLeaderboardHandler(const std::string& message) {
    RetrieveHandler(message, _retrieveTop3ScoreInLeaderboardCompletions,
                    "retrieveTop3ScoreInLeaderboardCompletions");
}

void GameCenterManager::Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(const std::string& message) {
    RetrieveHandler(message, _retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions,
                    "retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions");
}

void GameCenterManager::ReportScoreHandler(const std::string& message) {
    const Json parsed = Json::parse(message, nullptr, false);
    // Only a reported error stores the score; a message that cannot be parsed reads as no error
    // and changes nothing.
    if (IntOf(parsed, "error") != 0)
        _gameCenterDynamicData.AddNonSubmittedScore(TextOf(parsed, "leaderboardID"),
                                                    static_cast<int>(IntOf(parsed, "score")));
}

void GameCenterManager::LoadAchievementsHandler(const std::string& message) {
    const Json parsed = Json::parse(message, nullptr, false);
    std::vector<Achievement> list;
    // Anything but an array leaves the list empty, and that still replaces the earlier list and
    // raises the event.
    if (parsed.is_array())
        for (const Json& entry : parsed)
            list.emplace_back(TextOf(entry, "identifier"),
                              static_cast<float>(NumberOf(entry, "percentComplete")));
    _gameCenterDynamicData.SetLastLoadedAchievements(list);
    // Listeners get a reference to the stored list, which was set on the line before, so `value()`
    // finds one.
    AchievementsWereLoadedEvent.Invoke(_gameCenterDynamicData.LastLoadedAchievements().value());
}

}  // namespace game
