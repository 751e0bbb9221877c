/*
 * Turns requests for sign-in, scores, achievements and saved slots into jobs over a `GamesStore`.
 * A request typically copies its arguments and `ProfileId()` first, then gives `Submit` a job that
 * works on the store and returns a closure holding the result, plus a second closure for when no
 * answer comes. Members such as `_user`, `_authenticated` and `_friendsStatus` are touched in the
 * request or in the delivered closure, not in the job body, because a subclass may run the job on
 * another thread. Store data tied to a profile stays out of reach until `FinishSignIn` has set
 * `_user`, since an empty profile id makes those jobs skip the store.
 */
#include "platform/device/games/StoreGamesService.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/device/games/PlayerName.h"

namespace platform {

// Tries the password entry of the effective user, then the `USER` variable, then a fixed word,
// passing over null and empty names, so the result is not empty. `getpwuid` returns storage that a
// later call may overwrite; the name is copied into the returned string at once.
std::string StoreGamesService::LoginName() const {
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

std::optional<GamesPlayer> StoreGamesService::LocalUser() const {
    return _authenticated ? _user : std::nullopt;
}

// Picks a profile in the job and finishes in the answer, because asking the player and changing
// the sign-in state both belong to the main thread. The wanted profile is copied here, so a
// `SetWantedProfile` made after this call counts for the next sign-in only.
void StoreGamesService::Authenticate(bool silent, std::function<void(SignInStatusEnum)> callback) {
    const std::string wanted = _wantedProfile;
    // Resolved before `Submit`, as `LoginName` is virtual and reads process-wide state that should
    // not be read from a job.
    const std::string login = SanitizePlayerName(LoginName(), kMaxPlayerNameCodePoints);
    Submit(
        "Authenticate",
        [this, wanted, login, silent, callback](GamesStore* store) -> Answer {
            std::optional<GamesPlayer> player;
            // The login name matters only when no profile was asked for; a wanted profile goes to
            // `UseProfile` instead.
            if (store) player = wanted.empty() ? store->CurrentProfile(login) : store->UseProfile(wanted);
            return [this, player, silent, callback] {
                // With no player there is no name to put in the question, so this case goes
                // straight to `FinishSignIn`, which reports `InternalError` unless a status is
                // forced. A silent sign-in with a player also skips the question.
                if (!player || silent) return FinishSignIn(player, callback);
                // The callback now waits for the player's reply. A refusal reports `Canceled` and
                // leaves the sign-in state as it was before the request.
                AskToSignIn(player->userName, [this, player, callback](bool accepted) {
                    if (accepted) return FinishSignIn(player, callback);
                    if (callback) callback(SignInStatusEnum::Canceled);
                });
            };
        },
        [callback] {
            if (callback) callback(SignInStatusEnum::InternalError);
        });
}

void StoreGamesService::FinishSignIn(std::optional<GamesPlayer> player,
                                     std::function<void(SignInStatusEnum)> callback) {
    // The forced status is applied before the state changes, so forcing an error on a found player
    // keeps that player from being signed in. Any status but `Success` leaves an earlier sign-in
    // untouched.
    SignInStatusEnum status = player ? SignInStatusEnum::Success : SignInStatusEnum::InternalError;
    if (std::optional<SignInStatusEnum> forced = ForcedSignInStatus()) status = *forced;
    if (status == SignInStatusEnum::Success) {
        // Signed in before the callback runs, so a caller that re-runs its work finds it so.
        _user = player;
        _authenticated = true;
        _friendsStatus = FriendsStatusEnum::Ok;
    }
    if (callback) callback(status);
}

// Granted whenever the job gets a store, whether or not anyone is signed in. A refusal leaves
// `_friendsStatus` at its last value.
void StoreGamesService::RequestFriendsAccess(std::function<void(bool granted)> callback) {
    Submit(
        "RequestFriendsAccess",
        [this, callback](GamesStore* store) -> Answer {
            return [this, callback, ok = store != nullptr] {
                if (ok) _friendsStatus = FriendsStatusEnum::Ok;
                if (callback) callback(ok);
            };
        },
        [callback] {
            if (callback) callback(false);
        });
}

void StoreGamesService::LoadFriends(std::function<void(bool ok, std::vector<GamesPlayer> friends)> callback) {
    // Read now and copied, since the job must not look at `_authenticated`. Signing out after the
    // call does not change this request's result.
    const bool signedIn = _authenticated;
    // A local profile has no friends.
    Submit(
        "LoadFriends",
        [signedIn, callback](GamesStore* store) -> Answer {
            return [callback, ok = store && signedIn] {
                if (callback) callback(ok, {});
            };
        },
        [callback] {
            if (callback) callback(false, {});
        });
}

void StoreGamesService::LoadScores(const std::string& leaderboardId, int rows,
                                   std::function<void(GamesScoresResult)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "LoadScores",
        [this, profile, leaderboardId, rows, callback](GamesStore* store) -> Answer {
            // Stays default-constructed when signed out or without a store; the callback still
            // gets it, with no separate error flag.
            GamesScoresResult result;
            if (store && !profile.empty()) result = store->Scores(profile, leaderboardId, rows);
            // `mutable` lets the hook edit the captured result and lets it be moved out
            // afterwards. `AdjustScores` runs here rather than in the job so that it stays on the
            // main thread, and it also sees the default result; the failure closure bypasses it.
            return [this, result, callback]() mutable {
                AdjustScores(result);
                if (callback) callback(std::move(result));
            };
        },
        [callback] {
            if (callback) callback({});
        });
}

void StoreGamesService::LoadUsers(std::vector<std::string> ids,
                                  std::function<void(std::vector<std::optional<GamesPlayer>>)> callback) {
    // Taken before `ids` is moved into the job, because the failure closure needs the size to keep
    // its reply as long as the request.
    const std::size_t count = ids.size();
    Submit(
        "LoadUsers",
        [ids = std::move(ids), callback](GamesStore* store) -> Answer {
            std::vector<std::optional<GamesPlayer>> players;
            // One entry goes in per id, in the same order, so callers can match by index. For the
            // ids "a", "" and "b" the reply has three entries and the second is empty without a
            // lookup.
            for (const std::string& id : ids)
                players.push_back(store && !id.empty() ? store->Profile(id) : std::nullopt);
            return [players, callback] {
                if (callback) callback(players);
            };
        },
        [count, callback] {
            if (callback) callback(std::vector<std::optional<GamesPlayer>>(count));
        });
}

void StoreGamesService::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool ok)> callback) {
    // The score goes to the profile signed in at the time of the call, even if the player signs
    // out before the job runs.
    const std::string profile = ProfileId();
    Submit(
        "ReportScore",
        [profile, leaderboardId, score, callback](GamesStore* store) -> Answer {
            const bool ok = store && !profile.empty() && store->ReportScore(profile, leaderboardId, score);
            return [ok, callback] {
                if (callback) callback(ok);
            };
        },
        [callback] {
            if (callback) callback(false);
        });
}

// Needs no signed-in profile, unlike `LoadScores`. Without a store the callback gets an empty
// list, the same as for a board without rows.
void StoreGamesService::LoadTopScores(
    const std::string& leaderboardId, int count,
    std::function<void(std::vector<std::pair<GamesScore, std::string>>)> callback) {
    Submit(
        "LoadTopScores",
        [leaderboardId, count, callback](GamesStore* store) -> Answer {
            std::vector<std::pair<GamesScore, std::string>> rows;
            if (store) rows = store->TopScores(leaderboardId, count);
            return [rows, callback] {
                if (callback) callback(rows);
            };
        },
        [callback] {
            if (callback) callback({});
        });
}

// Runs a pending source once and drops it, so later calls return the stored catalogue. A source
// set later replaces that catalogue at the next call. The reference is to a member that may be
// refilled, so copy what a job needs.
const GamesCatalogue& StoreGamesService::Catalogue() {
    if (_catalogueSource) {
        _catalogue = _catalogueSource();
        _catalogueSource = nullptr;
    }
    return _catalogue;
}

void StoreGamesService::ShowLeaderboardView(const std::string& leaderboardId) {
    const std::string profile = ProfileId();
    std::string title = leaderboardId;
    // Looked up before `Submit` because `Catalogue()` may run the source and write members. An id
    // the catalogue lacks stays as the title.
    for (const auto& [id, name] : Catalogue().leaderboards)
        if (id == leaderboardId) title = name;
    Submit(
        "ShowLeaderboardView",
        [this, profile, leaderboardId, title](GamesStore* store) -> Answer {
            LeaderboardScreen screen{title, {}, std::nullopt};
            if (store) {
                screen.rows = store->TopScores(leaderboardId, kScreenRows);
                if (!profile.empty()) {
                    // One row is requested because only `playerScore` is used from this result.
                    GamesScoresResult mine = store->Scores(profile, leaderboardId, 1);
                    // With `kScreenRows` at 8, a player ranked 8 is not added again, while one
                    // ranked 9 gets a row of their own after the best ones.
                    if (mine.playerScore && mine.playerScore->rank > kScreenRows)
                        screen.playerRow = mine.playerScore;
                }
            }
            // Without a store the screen is still presented, with its title and no rows. When no
            // answer comes in time, nothing is presented.
            return [this, screen] { PresentLeaderboard(screen); };
        },
        [] {});
}

void StoreGamesService::PresentLeaderboard(const LeaderboardScreen& screen) {
    Log::Info("[GamesService] leaderboard " + screen.title + ": " + std::to_string(screen.rows.size()) +
              " rows (no screen here)");
}

void StoreGamesService::ReportAchievement(const std::string& id, double percent,
                                          std::function<void(bool ok)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "ReportAchievement",
        [profile, id, percent, callback](GamesStore* store) -> Answer {
            const bool ok = store && !profile.empty() && store->ReportAchievement(profile, id, percent);
            return [ok, callback] {
                if (callback) callback(ok);
            };
        },
        [callback] {
            if (callback) callback(false);
        });
}

void StoreGamesService::LoadAchievements(
    std::function<void(bool ok, std::vector<GamesAchievement>)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "LoadAchievements",
        [profile, callback](GamesStore* store) -> Answer {
            // Keeps "could not load" apart from "nothing earned yet": a signed-in player without
            // progress gets true and an empty list.
            const bool ok = store && !profile.empty();
            std::vector<GamesAchievement> list;
            if (ok) list = store->Achievements(profile);
            return [ok, list, callback] {
                if (callback) callback(ok, list);
            };
        },
        [callback] {
            if (callback) callback(false, {});
        });
}

void StoreGamesService::ResetAchievements(std::function<void(bool ok)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "ResetAchievements",
        [profile, callback](GamesStore* store) -> Answer {
            const bool ok = store && !profile.empty() && store->ResetAchievements(profile);
            return [ok, callback] {
                if (callback) callback(ok);
            };
        },
        [callback] {
            if (callback) callback(false);
        });
}

void StoreGamesService::ShowAchievementsView() {
    const std::string profile = ProfileId();
    // Copied rather than held by reference, as the job may run on another thread while the main
    // thread replaces the catalogue.
    const GamesCatalogue catalogue = Catalogue();
    Submit(
        "ShowAchievementsView",
        [this, profile, catalogue](GamesStore* store) -> Answer {
            std::vector<GamesAchievement> progress;
            if (store && !profile.empty()) progress = store->Achievements(profile);
            AchievementsScreen screen;
            // Catalogue order decides the row order, and an achievement without progress appears
            // at 0. With a catalogue of "a" titled "First" and "b" untitled, and progress of 40 on
            // "b" and 100 on "c", the rows are "First" 0, "b" 40, then "c" 100 from the loop
            // below.
            for (const auto& [id, title] : catalogue.achievements) {
                double percent = 0.0;
                for (const GamesAchievement& a : progress)
                    if (a.id == id) percent = a.percent;
                screen.rows.emplace_back(title.empty() ? id : title, percent);
            }
            for (const GamesAchievement& a : progress) {
                const bool known = std::any_of(catalogue.achievements.begin(), catalogue.achievements.end(),
                                               [&](const auto& entry) { return entry.first == a.id; });
                if (!known) screen.rows.emplace_back(a.id, a.percent);
            }
            return [this, screen] { PresentAchievements(screen); };
        },
        [] {});
}

void StoreGamesService::PresentAchievements(const AchievementsScreen& screen) {
    Log::Info("[GamesService] achievements: " + std::to_string(screen.rows.size()) + " (no screen here)");
}

void StoreGamesService::OpenSlot(const std::string& name, ConflictStrategyEnum strategy,
                                 std::function<void(SavedGameStatusEnum, SavedGameMetadata)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "OpenSlot",
        [profile, name, strategy, callback](GamesStore* store) -> Answer {
            std::pair<SavedGameStatusEnum, SavedGameMetadata> result{SavedGameStatusEnum::InternalError, {}};
            // The name is checked first, so a bad name reports `BadInputError` even while signed
            // out. `InternalError` remains only when name and profile are fine but there is no
            // store.
            if (!IsValidSlotName(name))
                result.first = SavedGameStatusEnum::BadInputError;
            else if (profile.empty())
                result.first = SavedGameStatusEnum::AuthenticationError;
            else if (store)
                result = store->OpenSlot(profile, name, strategy);
            return [result, callback] {
                if (callback) callback(result.first, result.second);
            };
        },
        [callback] {
            if (callback) callback(SavedGameStatusEnum::TimeoutError, {});
        });
}

// Takes the bytes by value and moves them into the job, so the caller's buffer need not outlive
// the call.
void StoreGamesService::CommitSlot(const SavedGameMetadata& slot, int64_t totalPlayedMs,
                                   std::vector<uint8_t> bytes,
                                   std::function<void(SavedGameStatusEnum, SavedGameMetadata)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "CommitSlot",
        [profile, slot, totalPlayedMs, bytes = std::move(bytes), callback](GamesStore* store) -> Answer {
            std::pair<SavedGameStatusEnum, SavedGameMetadata> result{SavedGameStatusEnum::InternalError, {}};
            if (profile.empty())
                result.first = SavedGameStatusEnum::AuthenticationError;
            else if (store)
                result = store->CommitSlot(profile, slot, totalPlayedMs, bytes);
            return [result, callback] {
                if (callback) callback(result.first, result.second);
            };
        },
        [callback] {
            if (callback) callback(SavedGameStatusEnum::TimeoutError, {});
        });
}

void StoreGamesService::ReadSlot(const SavedGameMetadata& slot,
                                 std::function<void(SavedGameStatusEnum, std::vector<uint8_t>)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "ReadSlot",
        [profile, slot, callback](GamesStore* store) -> Answer {
            std::pair<SavedGameStatusEnum, std::vector<uint8_t>> result{SavedGameStatusEnum::InternalError,
                                                                        {}};
            if (profile.empty())
                result.first = SavedGameStatusEnum::AuthenticationError;
            else if (store)
                result = store->ReadSlot(profile, slot);
            // The bytes are moved out to the callback to spare a copy of the save, so this closure
            // can deliver them only once.
            return [result = std::move(result), callback]() mutable {
                if (callback) callback(result.first, std::move(result.second));
            };
        },
        [callback] {
            if (callback) callback(SavedGameStatusEnum::TimeoutError, {});
        });
}

void StoreGamesService::DeleteSlot(const SavedGameMetadata& slot) {
    const std::string profile = ProfileId();
    Submit(
        "DeleteSlot",
        [profile, slot](GamesStore* store) -> Answer {
            // A slot whose metadata is not marked open is ignored, and the caller hears nothing
            // either way, as there is no callback.
            if (store && !profile.empty() && slot.isOpen) store->DeleteSlot(profile, slot);
            // A callable that does nothing, since invoking an empty `std::function` would throw.
            return [] {};
        },
        [] {});
}

void StoreGamesService::FetchAllSlots(
    std::function<void(SavedGameStatusEnum, std::vector<SavedGameMetadata>)> callback) {
    const std::string profile = ProfileId();
    Submit(
        "FetchAllSlots",
        [profile, callback](GamesStore* store) -> Answer {
            const bool ok = store && !profile.empty();
            std::vector<SavedGameMetadata> slots;
            if (ok) slots = store->Slots(profile);
            // An empty list comes with `Success` for a profile without saves and with
            // `AuthenticationError` while signed out, so callers should read the status first.
            return [ok, slots, callback] {
                if (callback)
                    callback(ok ? SavedGameStatusEnum::Success : SavedGameStatusEnum::AuthenticationError,
                             slots);
            };
        },
        [callback] {
            if (callback) callback(SavedGameStatusEnum::TimeoutError, {});
        });
}

}  // namespace platform
