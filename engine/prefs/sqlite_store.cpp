// The preference store in one SQLite table:
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID
// type 1 = int (value INTEGER), 2 = float (value REAL; NULL stands for NaN, which SQLite cannot hold),
// 3 = string (value TEXT). Every set is one autocommitted statement in WAL mode, so it is on disk in
// the log before it returns; reads and writes go through statements prepared once at open.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum ValueType : int { kIntType = 1, kFloatType = 2, kStringType = 3 };

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kExpectedColumns = "key:TEXT:1,type:INTEGER:0,value::0";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a kept statement ready for its next use however the current one ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* s, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Opens a connection; on failure `error` says why and the result is empty.
Db openDb(const std::string& path, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = errorOf(raw);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

// Runs a statement that yields at most one interesting text value (pragmas, schema queries).
struct QueryResult {
  int rc = SQLITE_OK;
  std::string text;
};
QueryResult queryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  QueryResult result;
  result.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement s(raw);
  if (result.rc != SQLITE_OK) return result;
  result.rc = sqlite3_step(s.get());
  if (result.rc == SQLITE_ROW) {
    result.text = columnText(s.get(), 0);
    result.rc = SQLITE_OK;
  } else if (result.rc == SQLITE_DONE) {
    result.rc = SQLITE_OK;
  }
  return result;
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// ---- checking an existing file --------------------------------------------------------------

enum class FileVerdict { Sound, Damaged, InUse };
struct Inspection {
  FileVerdict verdict;
  std::string reason;
};

Inspection failedQuery(sqlite3* db, int rc) {
  return {isBusy(rc) ? FileVerdict::InUse : FileVerdict::Damaged, errorOf(db)};
}

// A file with no tables yet is a fresh store; otherwise the prefs table must have our columns.
Inspection checkSchema(sqlite3* db) {
  QueryResult tables = queryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
  if (tables.rc != SQLITE_OK) return failedQuery(db, tables.rc);
  if (tables.text == "0") return {FileVerdict::Sound, {}};
  QueryResult columns = queryText(
      db, "SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM pragma_table_info('prefs')");
  if (columns.rc != SQLITE_OK) return failedQuery(db, columns.rc);
  if (columns.text != kExpectedColumns) return {FileVerdict::Damaged, "not a preference table"};
  return {FileVerdict::Sound, {}};
}

// Reads the file through a read-only connection, so a damaged file is kept exactly as found.
Inspection inspect(const std::string& path) {
  std::string error;
  Db db = openDb(path, SQLITE_OPEN_READONLY, error);
  if (!db) return {FileVerdict::Damaged, error};
  QueryResult integrity = queryText(db.get(), "PRAGMA integrity_check(1)");
  if (integrity.rc != SQLITE_OK) return failedQuery(db.get(), integrity.rc);
  if (integrity.text != "ok") {
    std::replace(integrity.text.begin(), integrity.text.end(), '\n', ' ');
    return {FileVerdict::Damaged, "integrity check: " + integrity.text};
  }
  return checkSchema(db.get());
}

// ---- moving a damaged file aside ------------------------------------------------------------

// Every side file SQLite may replay into a database, then the database itself: all move together so
// a fresh store never picks up a stale log, and the database goes last so a failed move leaves it
// where the next start finds it again.
constexpr const char* kFileSuffixes[] = {"-wal", "-shm", "-journal", ""};

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// "<path>.damaged-<time>", with a counter when an earlier copy already has that name.
std::string freeDamagedName(const std::string& path) {
  std::string base = path + ".damaged-" + utcStamp();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Renames the file set; false (with `error`) when any present file could not be moved.
bool moveAside(const std::string& path, const std::string& target, std::string& error) {
  for (const char* suffix : kFileSuffixes) {
    std::error_code ec;
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      error = "cannot move " + path + suffix + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// Clears the way for a sound store at `path`; false (with `error`) when the game must not use it.
bool setAsideIfDamaged(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  Inspection found = inspect(path);
  if (found.verdict == FileVerdict::Sound) return true;
  if (found.verdict == FileVerdict::InUse) {
    error = "in use by another process: " + found.reason;
    return false;
  }
  std::string target = freeDamagedName(path);
  if (!moveAside(path, target, error)) return false;
  logError("PREFS: preference file {} is damaged ({}); moved it to {} and starting from defaults", path,
           found.reason, target);
  return true;
}

// ---- the store ------------------------------------------------------------------------------

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens (creating when needed) a sound file; empty with `error` set when that fails.
  static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, PrefsDurability durability,
                                                     std::string& error) {
    Db db = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
      error = "the file is read-only";
      return nullptr;
    }
    auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(db)));
    if (!store->prepare(durability, error)) return nullptr;
    return store;
  }

  int32_t getInt(std::string_view key, int32_t fallback) const override {
    std::optional<int32_t> v = lookup<int32_t>(key, kIntType, [](sqlite3_stmt* s) {
      return static_cast<int32_t>(sqlite3_column_int64(s, 1));
    });
    return v.value_or(fallback);
  }
  float getFloat(std::string_view key, float fallback) const override {
    std::optional<float> v = lookup<float>(key, kFloatType, [](sqlite3_stmt* s) {
      if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      return static_cast<float>(sqlite3_column_double(s, 1));
    });
    return v.value_or(fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback) const override {
    std::optional<std::string> v =
        lookup<std::string>(key, kStringType, [](sqlite3_stmt* s) { return columnText(s, 1); });
    return v ? std::move(*v) : std::string(fallback);
  }
  bool hasKey(std::string_view key) const override {
    StatementUse use(select_.get());
    return stepSelect(key) == SQLITE_ROW;
  }

  void setInt(std::string_view key, int32_t value) override {
    save(key, kIntType, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
  }
  void setFloat(std::string_view key, float value) override {
    save(key, kFloatType, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
  }
  void setString(std::string_view key, std::string_view value) override {
    save(key, kStringType, [value](sqlite3_stmt* s) { bindText(s, 3, value); });
  }

 private:
  explicit SqlitePreferenceStore(Db db) : db_(std::move(db)) {}

  bool exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = errorOf(db_.get());
    return false;
  }

  bool prepareStatement(const char* sql, Statement& out, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc == SQLITE_OK) return true;
    error = errorOf(db_.get());
    return false;
  }

  bool prepare(PrefsDurability durability, std::string& error) {
    QueryResult mode = queryText(db_.get(), "PRAGMA journal_mode = WAL");
    if (mode.rc != SQLITE_OK || mode.text != "wal") {
      error = "cannot switch to WAL: " + (mode.rc != SQLITE_OK ? errorOf(db_.get()) : mode.text);
      return false;
    }
    const char* sync = durability == PrefsDurability::PowerLoss ? "PRAGMA synchronous = FULL"
                                                                : "PRAGMA synchronous = NORMAL";
    return exec(sync, error) &&
           exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                "value) WITHOUT ROWID",
                error) &&
           prepareStatement("SELECT type, value FROM prefs WHERE key = ?1", select_, error) &&
           prepareStatement("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            upsert_, error);
  }

  // Steps the kept select for `key`; a failure other than "no such key" is logged.
  int stepSelect(std::string_view key) const {
    bindText(select_.get(), 1, key);
    int rc = sqlite3_step(select_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      logError("PREFS: cannot read \"{}\": {}", key, errorOf(db_.get()));
    return rc;
  }

  // The value under `key` when it is stored with `type`.
  template <class T, class Read>
  std::optional<T> lookup(std::string_view key, int type, Read read) const {
    StatementUse use(select_.get());
    if (stepSelect(key) != SQLITE_ROW || sqlite3_column_int(select_.get(), 0) != type) return std::nullopt;
    return read(select_.get());
  }

  template <class Bind>
  void save(std::string_view key, int type, Bind bindValue) {
    StatementUse use(upsert_.get());
    bindText(upsert_.get(), 1, key);
    sqlite3_bind_int(upsert_.get(), 2, type);
    bindValue(upsert_.get());
    if (sqlite3_step(upsert_.get()) != SQLITE_DONE)
      logError("PREFS: cannot save \"{}\": {}", key, errorOf(db_.get()));
  }

  Db db_;
  // Statements are declared after the connection so they are finalized before it closes.
  Statement select_;
  Statement upsert_;
};

std::unique_ptr<PreferenceStore> memoryFallback(const std::string& path, const std::string& why) {
  logError("PREFS: cannot use preference file {} ({}); settings will last only for this run", path, why);
  return makeMemoryPreferenceStore();
}

}  // namespace

std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const std::string& path, PrefsDurability durability) {
  std::string error;
  if (!setAsideIfDamaged(path, error)) return memoryFallback(path, error);
  if (auto store = SqlitePreferenceStore::open(path, durability, error)) return store;
  return memoryFallback(path, error);
}

}  // namespace engine
