/*
 * Keeps the records of the games service in SQLite, with one short-lived prepared statement per
 * query. Opening checks the file, moves a damaged one aside, refuses a newer schema and creates
 * the tables; the store then owns the connection until it is destroyed. The meta table holds two
 * shared values: the current profile's id and a rising sequence number, which breaks ties between
 * equal scores and orders unmerged saves. Saved games follow an open, read or commit cycle checked
 * by version number: a commit made against an outdated version is stored beside the slot, and the
 * next open settles it by the chosen strategy.
 */
#include "platform/device/games/GamesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/device/games/PlayerName.h"

namespace platform {

namespace {

// One prepared statement with bound values; finalised when it goes.
class Statement {
public:
    // A failed prepare leaves _ok false, after which Bind and Step do nothing. Callers can
    // therefore chain binds and check for failure once, through Run or Ok.
    Statement(sqlite3* db, const char* sql) {
        _ok = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) == SQLITE_OK;
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case here.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as std::to_string(next)
    // may be gone by the time the statement runs. The byte length is passed, so the text isn't cut
    // at an embedded zero.
    Statement& Bind(int index, const std::string& text) {
        if (_ok)
            _ok = sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        if (_ok) _ok = sqlite3_bind_int64(_stmt, index, value) == SQLITE_OK;
        return *this;
    }
    Statement& Bind(int index, double value) {
        if (_ok) _ok = sqlite3_bind_double(_stmt, index, value) == SQLITE_OK;
        return *this;
    }
    // The data column is declared NOT NULL, and sqlite3_bind_blob treats a null pointer as NULL,
    // so an empty vector is bound through a non-null pointer with length 0.
    Statement& BindBlob(int index, const std::vector<uint8_t>& bytes) {
        // A zero-length blob, not NULL, for an empty slot.
        if (_ok)
            _ok = sqlite3_bind_blob(_stmt, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                    static_cast<int>(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        // False means either the end of the rows or a failure; Ok tells them apart afterwards.
        // SQLITE_DONE keeps _ok true, while other codes turn it false for the rest of the
        // statement's life.
        if (!_ok) return false;
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        _ok = rc == SQLITE_DONE;
        return false;
    }
    // For statements whose rows don't matter: a single step carries out an insert, update or
    // delete, and the result says whether it reached its end.
    bool Run() {
        Step();
        return _ok;
    }
    bool Ok() const { return _ok; }
    // The text is fetched before its byte count, because fetching may convert the value and so
    // change its length. NULL becomes an empty string.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                    : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
    double Real(int column) const { return sqlite3_column_double(_stmt, column); }
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so an empty slot
    // reads back as an empty vector.
    std::vector<uint8_t> Blob(int column) const {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(_stmt, column));
        const int size = sqlite3_column_bytes(_stmt, column);
        return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
    }

private:
    sqlite3_stmt* _stmt = nullptr;
    bool _ok = false;
};

// Runs at every open, so each statement must do no harm on a filled database; IF NOT EXISTS also
// means that an edit here doesn't change a table that already exists. The CHECK and UNIQUE rules
// are a second barrier behind the methods' own tests, and a breach shows up as a failed Run. The
// scores key allows one row per player and board, whereas slot_versions has no key because a slot
// may gather several unmerged versions.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS profiles(
    id TEXT PRIMARY KEY,
    display_name TEXT NOT NULL UNIQUE CHECK(length(display_name) BETWEEN 1 AND 128));
CREATE TABLE IF NOT EXISTS scores(
    leaderboard_id TEXT NOT NULL CHECK(length(leaderboard_id) BETWEEN 1 AND 200),
    profile_id TEXT NOT NULL REFERENCES profiles(id),
    value INTEGER NOT NULL CHECK(value >= 0),
    seq INTEGER NOT NULL,
    PRIMARY KEY(leaderboard_id, profile_id));
CREATE TABLE IF NOT EXISTS achievements(
    profile_id TEXT NOT NULL REFERENCES profiles(id),
    achievement_id TEXT NOT NULL CHECK(length(achievement_id) BETWEEN 1 AND 200),
    percent REAL NOT NULL CHECK(percent BETWEEN 0 AND 100),
    PRIMARY KEY(profile_id, achievement_id));
CREATE TABLE IF NOT EXISTS slots(
    profile_id TEXT NOT NULL REFERENCES profiles(id),
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    data BLOB NOT NULL,
    played_ms INTEGER NOT NULL,
    PRIMARY KEY(profile_id, name));
CREATE TABLE IF NOT EXISTS slot_versions(
    profile_id TEXT NOT NULL,
    name TEXT NOT NULL,
    seq INTEGER NOT NULL,
    data BLOB NOT NULL,
    played_ms INTEGER NOT NULL);
)";

std::string NewPlayerId() {
    // Never the game's seeded random source: a profile id must not change a replay.
    std::random_device device;
    // Four 32-bit values of eight hex digits each give 32 characters, and the 33rd byte holds the
    // terminating zero.
    char id[33];
    std::snprintf(id, sizeof id, "%08x%08x%08x%08x", device(), device(), device(), device());
    return id;
}

// Only these codes let Open rename the file. Others, such as a locked database or a path that
// can't be opened, leave it where it is.
bool IsDamaged(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

// Opens and checks the database: SQLITE_OK, or the code that made it unusable.
int OpenChecked(const std::string& path, sqlite3** db, std::string& error) {
    // Opening alone hardly reads the file, so content that isn't a database tends to surface only
    // when the check below is prepared or stepped.
    int rc = sqlite3_open_v2(path.c_str(), db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // Waits up to two seconds for a lock held by another connection before giving up with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(*db, 2000);
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(*db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            // The check reports trouble as ordinary result rows, so a successful step proves
            // nothing by itself. Only the text "ok" in the first row counts as sound, and any
            // other text is turned into SQLITE_CORRUPT.
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {
                const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                rc = answer && std::string(answer) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(check);
    }
    if (rc != SQLITE_OK) {
        // The message has to be read before the close, since it belongs to the connection. When
        // the check failed through its row text, SQLite itself saw no error and says "not an
        // error", which is replaced below.
        error = *db ? sqlite3_errmsg(*db) : sqlite3_errstr(rc);
        if (rc == SQLITE_CORRUPT && error == "not an error") error = "the database failed its check";
        // SQLite can hand back a connection even when opening fails, so it is closed here too.
        // That also lets go of the file before MoveAside renames it.
        sqlite3_close(*db);
        *db = nullptr;
    }
    return rc;
}

// Returns the new path, or an empty string when the rename fails or all 999 numbers are taken.
// Earlier damaged copies are kept: if "games.db.damaged-1" exists, "games.db.damaged-2" is tried
// next. Side files left behind would otherwise be found next to the fresh database of the same
// name.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return {};
        // The journal files belong to the damaged file.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
        return target;
    }
    return {};
}

}  // namespace

// A null store in the result means failure, with the reason in error. movedAsideTo is filled
// independently of that, so a successful open can still report that a damaged file was replaced.
GamesStore::OpenResult GamesStore::Open(const std::string& path) {
    OpenResult result;
    sqlite3* db = nullptr;
    int rc = OpenChecked(path, &db, result.error);
    // An in-memory database has no file to rename. The second OpenChecked runs once only, on a
    // path that is now free, and so creates a new file.
    if (IsDamaged(rc) && path != ":memory:") {
        result.movedAsideTo = MoveAside(path);
        if (result.movedAsideTo.empty()) {
            result.error += " (and it could not be moved aside)";
            return result;
        }
        rc = OpenChecked(path, &db, result.error);
    }
    if (rc != SQLITE_OK) return result;
    // From here the store owns the connection, so each early return below closes it.
    std::unique_ptr<GamesStore> store(new GamesStore(db));
    int64_t version = 0;
    {
        // The inner scope finalises this statement before the store can be destroyed, because
        // sqlite3_close refuses a connection that still has statements. A new file reports version
        // 0.
        Statement read(db, "PRAGMA user_version");
        if (read.Step()) version = read.Int(0);
        if (!read.Ok()) {
            result.error = sqlite3_errmsg(db);
            return result;
        }
    }
    if (version > kSchemaVersion) {
        result.error = "the database was made by a newer version (schema " + std::to_string(version) + ")";
        return result;
    }
    // Foreign keys are off by default in SQLite and are set per connection, so this must run at
    // each open for the REFERENCES clauses to count. The literal 1 in user_version has to change
    // together with kSchemaVersion.
    if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA foreign_keys=ON") ||
        !store->Exec(kSchema) || !store->Exec("PRAGMA user_version=1")) {
        result.error = store->LastError();
        return result;
    }
    // A first attempt on a damaged file has left its message here, which must not outlive a
    // successful second attempt.
    result.error.clear();
    result.store = std::move(store);
    return result;
}

GamesStore::~GamesStore() { sqlite3_close(_db); }

// For fixed SQL without values, including the transaction commands. A failure is copied to
// _lastError before SQLite's own message is freed; a success leaves the previous error text in
// place.
bool GamesStore::Exec(const char* sql) {
    char* message = nullptr;
    const bool ok = sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) _lastError = message ? message : sqlite3_errmsg(_db);
    sqlite3_free(message);
    return ok;
}

// Hands out 1, 2, 3 and so on, stored as decimal text because meta.value is a text column. Scores
// and unmerged slot versions draw from the same counter, so the numbers within one board or slot
// may have gaps; only their order matters. Starting at 1 keeps 0 free for the current version in
// OpenSlot.
int64_t GamesStore::NextSequence() {
    Statement read(_db, "SELECT value FROM meta WHERE key = 'seq'");
    int64_t next = read.Step() ? std::stoll(read.Text(0)) + 1 : 1;
    Statement write(_db, "INSERT OR REPLACE INTO meta(key, value) VALUES('seq', ?1)");
    write.Bind(1, std::to_string(next)).Run();
    return next;
}

// The join gives no row when nothing is recorded or when the recorded id has no profile, and both
// cases fall through to UseProfile. A failed query returns nothing instead, so that an error
// doesn't switch the player to the default profile.
std::optional<GamesPlayer> GamesStore::CurrentProfile(const std::string& defaultName) {
    {
        Statement read(_db,
                       "SELECT p.id, p.display_name FROM meta m JOIN profiles p ON p.id = m.value "
                       "WHERE m.key = 'current_profile'");
        if (read.Step()) return GamesPlayer{read.Text(0), read.Text(1)};
        if (!read.Ok()) return std::nullopt;
    }
    return UseProfile(defaultName);
}

// The name is sanitised before the lookup, so different inputs that end up as the same text share
// one profile, as the UNIQUE column demands. An empty result becomes "Player", since the table
// refuses empty names.
std::optional<GamesPlayer> GamesStore::UseProfile(const std::string& wanted) {
    std::string name = SanitizePlayerName(wanted, GamesService::kMaxPlayerNameCodePoints);
    if (name.empty()) name = "Player";
    std::optional<GamesPlayer> player;
    {
        Statement read(_db, "SELECT id FROM profiles WHERE display_name = ?1");
        read.Bind(1, name);
        if (read.Step()) player = GamesPlayer{read.Text(0), name};
        if (!read.Ok()) return std::nullopt;
    }
    if (!player) {
        player = GamesPlayer{NewPlayerId(), name};
        Statement insert(_db, "INSERT INTO profiles(id, display_name) VALUES(?1, ?2)");
        if (!insert.Bind(1, player->id).Bind(2, name).Run()) {
            _lastError = sqlite3_errmsg(_db);
            return std::nullopt;
        }
    }
    // Comes after the insert, so that the recorded id refers to a profile that exists. If this
    // write fails, the new profile remains stored but isn't made current.
    Statement current(_db, "INSERT OR REPLACE INTO meta(key, value) VALUES('current_profile', ?1)");
    if (!current.Bind(1, player->id).Run()) {
        _lastError = sqlite3_errmsg(_db);
        return std::nullopt;
    }
    return player;
}

// Also serves ReportScore, ReportAchievement and OpenSlot as their test that a profile exists. A
// failed query looks the same as an unknown id.
std::optional<GamesPlayer> GamesStore::Profile(const std::string& id) {
    Statement read(_db, "SELECT id, display_name FROM profiles WHERE id = ?1");
    read.Bind(1, id);
    if (read.Step())
        return GamesPlayer{read.Text(0),
                           SanitizePlayerName(read.Text(1), GamesService::kMaxPlayerNameCodePoints)};
    return std::nullopt;
}

std::vector<GamesPlayer> GamesStore::Profiles() {
    std::vector<GamesPlayer> players;
    Statement read(_db, "SELECT id, display_name FROM profiles ORDER BY display_name");
    while (read.Step())
        players.push_back(
            {read.Text(0), SanitizePlayerName(read.Text(1), GamesService::kMaxPlayerNameCodePoints)});
    return players;
}

// Keeps the lowest value per player and board. With 26650 stored, a report of 27000 returns true
// and writes nothing, while 26000 replaces the row. True therefore means the report was handled,
// not that it was a new best.
bool GamesStore::ReportScore(const std::string& profileId, const std::string& leaderboardId, int64_t score) {
    if (leaderboardId.empty() || score < 0 || !Profile(profileId)) return false;
    Statement read(_db, "SELECT value FROM scores WHERE leaderboard_id = ?1 AND profile_id = ?2");
    read.Bind(1, leaderboardId).Bind(2, profileId);
    // An equal score also stops here. Rewriting it would give the row a later seq and cost the
    // player their place in a tie.
    if (read.Step() && read.Int(0) <= score) return true;
    if (!read.Ok()) return false;
    Statement write(
        _db, "INSERT OR REPLACE INTO scores(leaderboard_id, profile_id, value, seq) VALUES(?1, ?2, ?3, ?4)");
    // Drawn only when a row is about to be written, so the new best ranks behind equal scores that
    // were stored earlier.
    const int64_t seq = NextSequence();
    if (!write.Bind(1, leaderboardId).Bind(2, profileId).Bind(3, score).Bind(4, seq).Run()) {
        _lastError = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

// Reads the whole board, because a rank is the row's position in the full order and the player may
// stand anywhere in it. On a failed query the result is returned before valid is set.
GamesScoresResult GamesStore::Scores(const std::string& profileId, const std::string& leaderboardId,
                                     int rows) {
    GamesScoresResult result;
    std::vector<GamesScore> all;
    Statement read(_db, "SELECT profile_id, value FROM scores WHERE leaderboard_id = ?1 ORDER BY value, seq");
    read.Bind(1, leaderboardId);
    while (read.Step()) {
        GamesScore score;
        score.userId = read.Text(0);
        score.value = read.Int(1);
        // The size before the push is the number of better rows, so the first row gets rank 1 and
        // equal values still get different ranks.
        score.rank = static_cast<int>(all.size()) + 1;
        score.formattedValue = FormatScoreMilliseconds(score.value);
        all.push_back(std::move(score));
    }
    if (!read.Ok()) return result;
    result.valid = true;
    int mine = -1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].userId == profileId) {
            mine = static_cast<int>(i);
            result.playerScore = all[i];
        }
    const int count = static_cast<int>(all.size());
    // Limiting rows to the board's size keeps count - rows from going negative, which std::clamp
    // on the next line needs for its upper bound.
    rows = std::clamp(rows, 0, count);
    // Centres the window on the player and shifts it back inside at the ends. With 10 rows on the
    // board and 5 wanted, index 5 gives start 3 and ranks 4 to 8; index 9 would give 7, is held at
    // 5 and shows ranks 6 to 10.
    const int start = mine < 0 ? 0 : std::clamp(mine - rows / 2, 0, count - rows);
    result.scores.assign(all.begin() + start, all.begin() + start + rows);
    return result;
}

std::vector<std::pair<GamesScore, std::string>> GamesStore::TopScores(const std::string& leaderboardId,
                                                                      int count) {
    std::vector<std::pair<GamesScore, std::string>> rows;
    Statement read(
        _db,
        "SELECT s.profile_id, s.value, p.display_name FROM scores s JOIN profiles p ON p.id = s.profile_id "
        "WHERE s.leaderboard_id = ?1 ORDER BY s.value, s.seq LIMIT ?2");
    // The cast picks the integer Bind; a plain int would be ambiguous between the int64_t and
    // double overloads. SQLite reads a negative LIMIT as no limit.
    read.Bind(1, leaderboardId).Bind(2, static_cast<int64_t>(count));
    while (read.Step()) {
        GamesScore score;
        score.userId = read.Text(0);
        score.value = read.Int(1);
        score.rank = static_cast<int>(rows.size()) + 1;
        score.formattedValue = FormatScoreMilliseconds(score.value);
        rows.emplace_back(std::move(score),
                          SanitizePlayerName(read.Text(2), GamesService::kMaxPlayerNameCodePoints));
    }
    return rows;
}

std::vector<std::string> GamesStore::Leaderboards() {
    std::vector<std::string> ids;
    Statement read(_db, "SELECT DISTINCT leaderboard_id FROM scores ORDER BY leaderboard_id");
    while (read.Step()) ids.push_back(read.Text(0));
    return ids;
}

// Progress only rises: with 40 stored, a report of 25 leaves 40 and still returns true. Values
// outside 0 to 100 are pulled to the nearer end, but NaN and the infinities are refused first,
// since clamping would let NaN through.
bool GamesStore::ReportAchievement(const std::string& profileId, const std::string& id, double percent) {
    if (id.empty() || !std::isfinite(percent) || !Profile(profileId)) return false;
    percent = std::clamp(percent, 0.0, 100.0);
    Statement write(
        _db,
        "INSERT INTO achievements(profile_id, achievement_id, percent) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(profile_id, achievement_id) DO UPDATE SET percent = max(percent, excluded.percent)");
    if (!write.Bind(1, profileId).Bind(2, id).Bind(3, percent).Run()) {
        _lastError = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

std::vector<GamesAchievement> GamesStore::Achievements(const std::string& profileId) {
    std::vector<GamesAchievement> list;
    Statement read(
        _db,
        "SELECT achievement_id, percent FROM achievements WHERE profile_id = ?1 ORDER BY achievement_id");
    read.Bind(1, profileId);
    while (read.Step()) list.push_back({read.Text(0), read.Real(1)});
    return list;
}

// Also true when the profile had no achievements, because deleting nothing is not an error.
bool GamesStore::ResetAchievements(const std::string& profileId) {
    Statement erase(_db, "DELETE FROM achievements WHERE profile_id = ?1");
    return erase.Bind(1, profileId).Run();
}

// Creates the slot when missing, settles its unmerged versions and returns an open handle, all in
// one transaction. The version in that handle is what ReadSlot and CommitSlot later compare with
// the table.
std::pair<SavedGameStatusEnum, SavedGameMetadata> GamesStore::OpenSlot(const std::string& profileId,
                                                                       const std::string& name,
                                                                       ConflictStrategyEnum strategy) {
    if (!GamesService::IsValidSlotName(name)) return {SavedGameStatusEnum::BadInputError, {}};
    if (!Profile(profileId)) return {SavedGameStatusEnum::AuthenticationError, {}};
    // IMMEDIATE takes the write lock at once, so no other connection can change the slot between
    // the reads below and the writes that depend on them.
    if (!Exec("BEGIN IMMEDIATE")) return {SavedGameStatusEnum::InternalError, {}};
    SavedGameMetadata slot{name, 0, 0, true};
    bool ok = true;
    bool exists = false;
    {
        Statement read(_db, "SELECT version, played_ms FROM slots WHERE profile_id = ?1 AND name = ?2");
        read.Bind(1, profileId).Bind(2, name);
        if (read.Step()) {
            exists = true;
            slot.version = read.Int(0);
            slot.totalPlayedMs = read.Int(1);
        }
        ok = read.Ok();
    }
    if (ok && !exists) {
        Statement create(
            _db, "INSERT INTO slots(profile_id, name, version, data, played_ms) VALUES(?1, ?2, 1, ?3, 0)");
        // A new slot starts at version 1 with empty data and no play time, so ReadSlot succeeds on
        // it with no bytes.
        ok = create.Bind(1, profileId).Bind(2, name).BindBlob(3, {}).Run();
        slot.version = 1;
    }
    // Unmerged versions (committed against an older version) are settled now.
    if (ok) {
        struct Version {
            int64_t seq;
            int64_t playedMs;
            bool isCurrent;
        };
        // The slot's current content goes first, under seq 0, followed by the unmerged versions in
        // the order they were committed.
        std::vector<Version> versions{{0, slot.totalPlayedMs, true}};
        {
            Statement read(
                _db,
                "SELECT seq, played_ms FROM slot_versions WHERE profile_id = ?1 AND name = ?2 ORDER BY seq");
            read.Bind(1, profileId).Bind(2, name);
            while (read.Step()) versions.push_back({read.Int(0), read.Int(1), false});
            ok = read.Ok();
        }
        if (ok && versions.size() > 1) {
            // Say the current content has 5000 ms played, seq 4 has 9000 and seq 7 has 7000.
            // UseMostRecentlySaved takes seq 7, the last in the list, and UseLongestPlaytime takes
            // seq 4. The strict comparison lets the earlier entry win a tie, and under other
            // strategies the current content stays.
            Version chosen = versions.front();
            if (strategy == ConflictStrategyEnum::UseMostRecentlySaved) chosen = versions.back();
            if (strategy == ConflictStrategyEnum::UseLongestPlaytime)
                for (const Version& v : versions)
                    if (v.playedMs > chosen.playedMs) chosen = v;
            if (!chosen.isCurrent) {
                // Copies the data inside the database, so it has to run before the delete below
                // removes the source row.
                Statement take(
                    _db,
                    "UPDATE slots SET data = (SELECT data FROM slot_versions WHERE profile_id = ?1 AND "
                    "name = ?2 AND seq = ?3), played_ms = ?4 WHERE profile_id = ?1 AND name = ?2");
                ok = take.Bind(1, profileId).Bind(2, name).Bind(3, chosen.seq).Bind(4, chosen.playedMs).Run();
                slot.totalPlayedMs = chosen.playedMs;
            }
            // The version rises even when the current content wins. Handles opened earlier are
            // then outdated: a read through them is refused and a commit is kept as a new unmerged
            // version.
            Statement bump(_db, "UPDATE slots SET version = version + 1 WHERE profile_id = ?1 AND name = ?2");
            Statement drop(_db, "DELETE FROM slot_versions WHERE profile_id = ?1 AND name = ?2");
            ok = ok && bump.Bind(1, profileId).Bind(2, name).Run() &&
                 drop.Bind(1, profileId).Bind(2, name).Run();
            ++slot.version;
        }
    }
    // A COMMIT that fails can leave the transaction open, so it is rolled back like any other
    // failure. The error text is taken first, because the ROLLBACK would replace it.
    if (!ok || !Exec("COMMIT")) {
        _lastError = sqlite3_errmsg(_db);
        Exec("ROLLBACK");
        return {SavedGameStatusEnum::InternalError, {}};
    }
    return {SavedGameStatusEnum::Success, slot};
}

// Success covers two outcomes: the bytes became the slot's content, or they were set aside as an
// unmerged version for the next OpenSlot. For example, two handles opened at version 3: the first
// commit raises the slot to 4, and the second finds 4 > 3 and goes to slot_versions.
std::pair<SavedGameStatusEnum, SavedGameMetadata> GamesStore::CommitSlot(const std::string& profileId,
                                                                         const SavedGameMetadata& slot,
                                                                         int64_t totalPlayedMs,
                                                                         const std::vector<uint8_t>& bytes) {
    if (!slot.isOpen || !GamesService::IsValidSlotName(slot.fileName) ||
        bytes.size() > GamesService::kMaxSlotBytes)
        return {SavedGameStatusEnum::BadInputError, {}};
    if (!Exec("BEGIN IMMEDIATE")) return {SavedGameStatusEnum::InternalError, {}};
    bool ok = true;
    // Stays -1 when the slot doesn't exist, for instance after DeleteSlot. That is below the
    // version of a handle from OpenSlot, so the commit ends in the BadInputError branch.
    int64_t current = -1;
    {
        Statement read(_db, "SELECT version FROM slots WHERE profile_id = ?1 AND name = ?2");
        read.Bind(1, profileId).Bind(2, slot.fileName);
        if (read.Step()) current = read.Int(0);
        ok = read.Ok();
    }
    SavedGameMetadata committed = slot;
    // The returned handle is closed, so another read or commit needs a new OpenSlot first.
    committed.isOpen = false;
    committed.totalPlayedMs = totalPlayedMs;
    if (ok && current == slot.version) {
        Statement write(_db,
                        "UPDATE slots SET data = ?3, played_ms = ?4, version = version + 1 "
                        "WHERE profile_id = ?1 AND name = ?2");
        ok = write.Bind(1, profileId).Bind(2, slot.fileName).BindBlob(3, bytes).Bind(4, totalPlayedMs).Run();
        committed.version = current + 1;
    } else if (ok && current > slot.version) {
        // Another writer committed since this one opened: keep this version unmerged.
        Statement keep(
            _db,
            "INSERT INTO slot_versions(profile_id, name, seq, data, played_ms) VALUES(?1, ?2, ?3, ?4, ?5)");
        ok = keep.Bind(1, profileId)
                 .Bind(2, slot.fileName)
                 .Bind(3, NextSequence())
                 .BindBlob(4, bytes)
                 .Bind(5, totalPlayedMs)
                 .Run();
    } else if (ok) {
        // The transaction opened above must end before this return, or the next BEGIN would fail.
        Exec("ROLLBACK");
        return {SavedGameStatusEnum::BadInputError, {}};
    }
    if (!ok || !Exec("COMMIT")) {
        _lastError = sqlite3_errmsg(_db);
        Exec("ROLLBACK");
        return {SavedGameStatusEnum::InternalError, {}};
    }
    return {SavedGameStatusEnum::Success, committed};
}

// A handle whose version no longer matches gets BadInputError rather than data it wasn't opened
// for. A missing slot and a failed query both give InternalError.
std::pair<SavedGameStatusEnum, std::vector<uint8_t>> GamesStore::ReadSlot(const std::string& profileId,
                                                                          const SavedGameMetadata& slot) {
    if (!slot.isOpen) return {SavedGameStatusEnum::BadInputError, {}};
    Statement read(_db, "SELECT data, version FROM slots WHERE profile_id = ?1 AND name = ?2");
    read.Bind(1, profileId).Bind(2, slot.fileName);
    if (!read.Step()) return {SavedGameStatusEnum::InternalError, {}};
    if (read.Int(1) != slot.version) return {SavedGameStatusEnum::BadInputError, {}};
    return {SavedGameStatusEnum::Success, read.Blob(0)};
}

void GamesStore::DeleteSlot(const std::string& profileId, const SavedGameMetadata& slot) {
    Statement erase(_db, "DELETE FROM slots WHERE profile_id = ?1 AND name = ?2");
    erase.Bind(1, profileId).Bind(2, slot.fileName).Run();
    // No foreign key ties these rows to the slot. Left behind, they would be merged into a new
    // slot of the same name by the next OpenSlot.
    Statement versions(_db, "DELETE FROM slot_versions WHERE profile_id = ?1 AND name = ?2");
    versions.Bind(1, profileId).Bind(2, slot.fileName).Run();
}

// The entries are marked as not open, so they serve for listing and deleting, while reading or
// committing takes a handle from OpenSlot.
std::vector<SavedGameMetadata> GamesStore::Slots(const std::string& profileId) {
    std::vector<SavedGameMetadata> slots;
    Statement read(_db, "SELECT name, played_ms, version FROM slots WHERE profile_id = ?1 ORDER BY name");
    read.Bind(1, profileId);
    while (read.Step()) slots.push_back({read.Text(0), read.Int(1), read.Int(2), false});
    return slots;
}

// For 125007 the parts are 125007 / 60000 = 2, 125 % 60 = 5 and 125007 % 1000 = 7, which gives
// "2:05.007". The limit is exact: 59999 stays "59999" and 60000 becomes "1:00.000".
std::string FormatScoreMilliseconds(int64_t milliseconds) {
    if (milliseconds < 60000) return std::to_string(milliseconds);
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(milliseconds / 60000),
                  static_cast<long long>(milliseconds / 1000 % 60),
                  static_cast<long long>(milliseconds % 1000));
    return text;
}

}  // namespace platform
