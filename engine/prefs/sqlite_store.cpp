// The preference store in one SQLite table:
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID
// type 1 = int (value INTEGER), 2 = float (value REAL; NULL stands for NaN, which SQLite cannot hold),
// 3 = string (value TEXT). The table is read once at open into memory; reads come from there, so
// they never wait for the disk or another process. Each set writes the values not yet on disk in one
// committed transaction in WAL mode, without waiting for a lock: when another process holds the
// write lock, or the file cannot be written, the values stay in memory and are retried.
// Depends on SQLite, the engine log and wal_check.h.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/wal_check.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum ValueType : int { kIntType = 1, kFloatType = 2, kStringType = 3 };

// At open and at exit the game may wait for another process; during play it never does.
constexpr int kOpenLockWaitMs = 2000;
constexpr std::chrono::milliseconds kExitLockWait{2000};
constexpr const char* kExpectedColumns = "key:TEXT:1,type:INTEGER:0,value::0";

// A key whose stored value cannot be represented: present, but every read sees its default.
using Value = std::variant<std::monostate, int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// close_v2: a connection replaced while its statement still lives closes once that is finalized.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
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

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
// Only these say the file itself is bad; I/O errors, a full disk, read-only files and locks do not.
bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

struct Failure {
  int rc = SQLITE_OK;
  std::string reason;
  explicit operator bool() const { return rc != SQLITE_OK; }
};
Failure failureOf(sqlite3* db, int rc) { return {rc, errorOf(db)}; }

// "file:<path>?<query>", with the characters a URI gives meaning to escaped.
std::string uriOf(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// Opens a connection waiting at most `lockWaitMs` for locks; on failure `failure` says why.
Db openDb(const std::string& uri, int flags, int lockWaitMs, Failure& failure) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    failure = failureOf(raw, rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, lockWaitMs);
  return db;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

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

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// ---- side files ---------------------------------------------------------------------------------

// Notes which of a database's -wal and -shm files exist, so that those a connection made beside a
// file it did not write can be removed again afterwards. A log that holds anything is never removed.
class SideFiles {
 public:
  explicit SideFiles(std::string path) : path_(std::move(path)), hadLog_(exists(path_ + "-wal")),
                                         hadIndex_(exists(path_ + "-shm")) {}
  bool hadLog() const { return hadLog_; }
  void removeNew() const {
    std::error_code ec;
    if (!hadLog_ && fs::file_size(path_ + "-wal", ec) == 0 && !ec) fs::remove(path_ + "-wal", ec);
    if (!hadIndex_) fs::remove(path_ + "-shm", ec);
  }

 private:
  std::string path_;
  bool hadLog_;
  bool hadIndex_;
};

// Whether the file's header marks it as a WAL database (read and write versions 2).
bool isWalDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  in.read(header, sizeof header);
  return in && header[18] == 2 && header[19] == 2;
}

// ---- reading an existing file -------------------------------------------------------------------

enum class Verdict { Sound, Damaged, Unreadable };
struct Reading {
  Verdict verdict = Verdict::Sound;
  std::string reason;
  Values values;
};

Reading failedRead(const Failure& f) {
  if (isBusy(f.rc)) return {Verdict::Unreadable, "in use by another process: " + f.reason, {}};
  return {isDamage(f.rc) ? Verdict::Damaged : Verdict::Unreadable, f.reason, {}};
}

Value refused(std::string_view key, const std::string& what) {
  logWarning("PREFS: \"{}\" holds {}; it reads as the default", key, what);
  return std::monostate{};
}

Value intValue(std::string_view key, sqlite3_stmt* s) {
  if (sqlite3_column_type(s, 2) != SQLITE_INTEGER) return refused(key, "an int key's value that is not an integer");
  int64_t v = sqlite3_column_int64(s, 2);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return refused(key, fmt::format("{}, which does not fit a 32-bit int", v));
  return static_cast<int32_t>(v);
}

Value floatValue(std::string_view key, sqlite3_stmt* s) {
  int column = sqlite3_column_type(s, 2);
  if (column == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (column != SQLITE_FLOAT && column != SQLITE_INTEGER) return refused(key, "a float key's value that is not a number");
  double v = sqlite3_column_double(s, 2);
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
    return refused(key, fmt::format("{}, which is beyond the range of a float", v));
  return static_cast<float>(v);
}

Value rowValue(std::string_view key, sqlite3_stmt* s) {
  switch (sqlite3_column_int(s, 1)) {
    case kIntType: return intValue(key, s);
    case kFloatType: return floatValue(key, s);
    case kStringType:
      if (sqlite3_column_type(s, 2) == SQLITE_TEXT) return columnText(s, 2);
      return refused(key, "a string key's value that is not text");
    default: return refused(key, fmt::format("a value of unknown type {}", sqlite3_column_int(s, 1)));
  }
}

Failure loadValues(sqlite3* db, Values& values) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  Statement s(raw);
  while (rc == SQLITE_OK && (rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    std::string key = columnText(s.get(), 0);
    values[key] = rowValue(key, s.get());
    rc = SQLITE_OK;
  }
  return rc == SQLITE_DONE ? Failure{} : failureOf(db, rc);
}

// A file with no tables yet is a fresh store; otherwise the prefs table must have our columns.
Reading checkAndLoad(sqlite3* db) {
  QueryResult integrity = queryText(db, "PRAGMA integrity_check(1)");
  if (integrity.rc != SQLITE_OK) return failedRead(failureOf(db, integrity.rc));
  if (integrity.text != "ok") {
    std::replace(integrity.text.begin(), integrity.text.end(), '\n', ' ');
    return {Verdict::Damaged, "integrity check: " + integrity.text, {}};
  }
  QueryResult tables = queryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
  if (tables.rc != SQLITE_OK) return failedRead(failureOf(db, tables.rc));
  if (tables.text == "0") return {};
  QueryResult columns = queryText(
      db, "SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM pragma_table_info('prefs')");
  if (columns.rc != SQLITE_OK) return failedRead(failureOf(db, columns.rc));
  if (columns.text != kExpectedColumns) return {Verdict::Damaged, "not a preference table", {}};
  Reading reading;
  if (Failure f = loadValues(db, reading.values)) return failedRead(f);
  return reading;
}

// Reads the file without writing anything: a WAL database with no log is read as immutable (no lock,
// no side files, so it works on a full or read-only disk); any other file through a read-only
// connection, whose -shm is removed afterwards when it made one.
Reading readFile(const std::string& path) {
  SideFiles side(path);
  const bool immutable = !side.hadLog() && isWalDatabase(path);
  Reading reading;
  {
    Failure failure;
    Db db = openDb(uriOf(path, immutable ? "immutable=1" : "mode=ro"), SQLITE_OPEN_READONLY, kOpenLockWaitMs,
                   failure);
    reading = db ? checkAndLoad(db.get()) : failedRead(failure);
  }
  side.removeNew();
  return reading;
}

// ---- keeping damaged files ----------------------------------------------------------------------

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
  for (int n = 2; exists(name) || exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Every side file SQLite may replay into a database, then the database itself: all move together so
// a fresh store never picks up a stale log, and the database goes last so a failed move leaves it
// where the next start finds it again.
constexpr const char* kFileSuffixes[] = {"-wal", "-shm", "-journal", ""};

// Renames the file set; false (with `error`) when any present file could not be moved.
bool moveAside(const std::string& path, const std::string& target, std::string& error) {
  for (const char* suffix : kFileSuffixes) {
    if (!exists(path + suffix)) continue;
    std::error_code ec;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      error = "cannot move " + path + suffix + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// Copies a damaged log aside before SQLite replays what it can of it; empty, or why the copy failed
// (the store must then not write, or the next checkpoint would drop the log's tail for good).
std::string keepDamagedLog(const std::string& path, const std::string& damage) {
  const std::string log = path + "-wal";
  const std::string target = freeDamagedName(log);
  std::error_code ec;
  fs::copy_file(log, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(target, ignored);  // a partial copy would pass for a kept one
    logError("PREFS: the log {} is damaged ({}) and cannot be copied aside ({}); leaving it untouched", log,
             damage, ec.message());
    return "its damaged log could not be kept: " + ec.message();
  }
  logError("PREFS: the log {} is damaged ({}); kept a copy at {}; updates after the damage are lost", log,
           damage, target);
  return {};
}

// ---- the store ----------------------------------------------------------------------------------

// The connection that writes, with its statement (declared after it, so finalized before it closes).
struct Writer {
  Db db;
  Statement upsert;
};

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // `readOnlyReason`, when set, says why this store must never write its file.
  SqlitePreferenceStore(std::string path, PrefsDurability durability, Values values, std::string readOnlyReason)
      : path_(std::move(path)), durability_(durability), values_(std::move(values)),
        readOnlyReason_(std::move(readOnlyReason)) {
    if (readOnlyReason_.empty()) {
      openWriter();
    } else {
      noteFailure(readOnlyReason_);
    }
  }
  ~SqlitePreferenceStore() override {
    if (!flush(kExitLockWait))
      logError("PREFS: {} value(s) set in this run could not be saved to {} and are lost", unsaved_.size(), path_);
  }
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t getInt(std::string_view key, int32_t fallback) const override { return read(key, fallback); }
  float getFloat(std::string_view key, float fallback) const override { return read(key, fallback); }
  std::string getString(std::string_view key, std::string_view fallback) const override {
    return read(key, std::string(fallback));
  }
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

  void setInt(std::string_view key, int32_t value) override { set(key, value); }
  void setFloat(std::string_view key, float value) override { set(key, value); }
  void setString(std::string_view key, std::string_view value) override { set(key, std::string(value)); }

  void retryHeldWrites() override {
    if (state_ == PrefsSaving::Held) writeUnsaved(std::chrono::milliseconds(0));
  }
  bool flush(std::chrono::milliseconds lockWait) override {
    if (!unsaved_.empty()) writeUnsaved(lockWait);
    return unsaved_.empty();
  }
  PrefsSaving saving() const override { return state_; }

 private:
  template <class T>
  T read(std::string_view key, T fallback) const {
    auto it = values_.find(key);
    const T* v = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    return v ? *v : std::move(fallback);
  }

  void set(std::string_view key, Value value) {
    auto it = values_.insert_or_assign(std::string(key), std::move(value)).first;
    unsaved_.insert(it->first);
    writeUnsaved(std::chrono::milliseconds(0));
  }

  // Writes every value not yet on disk in one transaction, waiting at most `lockWait` for a lock.
  void writeUnsaved(std::chrono::milliseconds lockWait) {
    if (!readOnlyReason_.empty()) return noteFailure(readOnlyReason_);
    if (!writer_.db && !openWriter()) return;
    sqlite3_busy_timeout(writer_.db.get(), static_cast<int>(lockWait.count()));
    if (Failure f = commitUnsaved()) return noteWriteFailure(f);
    unsaved_.clear();
    noteSaved();
  }

  Failure commitUnsaved() {
    sqlite3* db = writer_.db.get();
    int rc = exec(db, "BEGIN IMMEDIATE");
    for (auto key = unsaved_.begin(); rc == SQLITE_OK && key != unsaved_.end(); ++key) rc = upsert(*key);
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc == SQLITE_OK) return {};
    Failure f = failureOf(db, rc);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return f;
  }

  int upsert(const std::string& key) {
    sqlite3_stmt* s = writer_.upsert.get();
    StatementUse use(s);
    bindText(s, 1, key);
    const Value& v = values_.at(key);
    if (auto* i = std::get_if<int32_t>(&v)) {
      sqlite3_bind_int(s, 2, kIntType);
      sqlite3_bind_int64(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(s, 2, kFloatType);
      sqlite3_bind_double(s, 3, *f);
    } else {
      sqlite3_bind_int(s, 2, kStringType);
      bindText(s, 3, std::get<std::string>(v));
    }
    int rc = sqlite3_step(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Opens the writing connection; a failure is noted and leaves no side files it made behind.
  bool openWriter() {
    SideFiles side(path_);
    Failure failure;
    Writer writer{openDb(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0, failure), nullptr};
    if (writer.db && sqlite3_db_readonly(writer.db.get(), "main") == 1)
      failure = {SQLITE_READONLY, "the file or its folder is read-only"};
    if (!failure) failure = prepareWriter(writer);
    if (failure) {
      writer = {};
      side.removeNew();
      noteWriteFailure(failure);
      return false;
    }
    writer_ = std::move(writer);
    if (unsaved_.empty()) noteSaved();
    return true;
  }

  Failure prepareWriter(Writer& w) {
    sqlite3* db = w.db.get();
    QueryResult mode = queryText(db, "PRAGMA journal_mode = WAL");
    if (mode.rc != SQLITE_OK) return failureOf(db, mode.rc);
    if (mode.text != "wal") return {SQLITE_ERROR, "cannot switch to WAL: " + mode.text};
    const char* sync = durability_ == PrefsDurability::PowerLoss ? "PRAGMA synchronous = FULL"
                                                                 : "PRAGMA synchronous = NORMAL";
    int rc = exec(db, sync);
    if (rc == SQLITE_OK && queryText(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'").text != "1")
      rc = exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    sqlite3_stmt* raw = nullptr;
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(db,
                              "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    w.upsert.reset(raw);
    return rc == SQLITE_OK ? Failure{} : failureOf(db, rc);
  }

  // A lock is waited out; anything else also drops the connection, so the next try starts afresh.
  void noteWriteFailure(const Failure& f) {
    if (isBusy(f.rc)) return noteLock();
    writer_ = {};
    noteFailure(f.reason);
  }

  void noteLock() {
    state_ = PrefsSaving::Held;
    if (lockLogged_) return;
    lockLogged_ = true;
    logWarning("PREFS: preference file {} is locked by another process; holding new values in memory and "
               "retrying each frame",
               path_);
  }

  void noteFailure(const std::string& reason) {
    state_ = PrefsSaving::Failing;
    if (reason == failureLogged_) return;
    failureLogged_ = reason;
    logError("PREFS: cannot use preference file {} for saving ({}); values set now last only for this run "
             "unless a later save succeeds",
             path_, reason);
  }

  void noteSaved() {
    if (state_ != PrefsSaving::Lasting) logInfo("PREFS: preference file {} is saving again", path_);
    state_ = PrefsSaving::Lasting;
    failureLogged_.clear();
  }

  std::string path_;
  PrefsDurability durability_;
  Values values_;
  std::set<std::string, std::less<>> unsaved_;
  std::string readOnlyReason_;
  Writer writer_;
  PrefsSaving state_ = PrefsSaving::Lasting;
  bool lockLogged_ = false;
  std::string failureLogged_;
};

std::unique_ptr<PreferenceStore> storeOf(const std::string& path, PrefsDurability durability, Values values = {},
                                         std::string readOnlyReason = {}) {
  return std::make_unique<SqlitePreferenceStore>(path, durability, std::move(values), std::move(readOnlyReason));
}

// Moves a damaged file set aside and starts a fresh file; a file that cannot be moved is not written.
std::unique_ptr<PreferenceStore> replaceDamaged(const std::string& path, PrefsDurability durability,
                                                const std::string& damage) {
  std::string target = freeDamagedName(path);
  std::string error;
  if (!moveAside(path, target, error)) return storeOf(path, durability, {}, error);
  logError("PREFS: preference file {} is damaged ({}); moved it to {} and starting from defaults", path, damage,
           target);
  return storeOf(path, durability);
}

}  // namespace

std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(const std::string& path, PrefsDurability durability) {
  if (!exists(path)) return storeOf(path, durability);
  std::string readOnlyReason;
  if (auto damage = prefs_detail::walDamage(path + "-wal")) readOnlyReason = keepDamagedLog(path, *damage);
  Reading reading = readFile(path);
  switch (reading.verdict) {
    case Verdict::Sound: return storeOf(path, durability, std::move(reading.values), readOnlyReason);
    case Verdict::Damaged: return replaceDamaged(path, durability, reading.reason);
    case Verdict::Unreadable: break;
  }
  return storeOf(path, durability, {}, "cannot read it: " + reading.reason);
}

}  // namespace engine
