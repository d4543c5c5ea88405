// The SQLite preference store when things go wrong around a sound file: a full or read-only disk, a
// write lock held by another connection, stored numbers that do not fit their type, a damaged
// write-ahead log, and the side files a look at a damaged file could leave behind.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/prefs/preference_store.h"
#include "prefs_test_files.h"

using namespace engine;
using namespace prefs_test;

namespace {

// Puts the SQLite store under trouble that is not the data's fault, then checks three things: what
// the getters return, what saving() reports and what is really on disk. A refused write is kept in
// memory and stays readable; it is Held when a lock is in the way and Failing when the disk is,
// and the two are retried at different moments. Later tests edit stored rows, log frames and pages
// by hand to see what is kept, reported or replaced by a default. This helper counts matches, so a
// warning can be shown to appear once.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The int under `key` as another connection sees it on disk, or `absent`.
int64_t intOnDisk(const std::string& path, const std::string& key, int64_t absent = -1) {
  sqlite3* db = nullptr;
  // Opened read-only and separately from the store, so the check sees what is committed on disk
  // and not the store's memory.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // Errors also end up as absent, because anything but a row does, so a -1 does not tell a missing
  // key from a file that could not be read.
  int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : absent;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return v;
}

std::vector<std::string> sideFilesOf(const std::string& path) {
  std::vector<std::string> found;
  // The files SQLite may keep beside a database: the write-ahead log, its shared-memory index and
  // the rollback journal.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    if (fs::exists(path + suffix)) found.push_back(path + suffix);
  return found;
}

// ---- a disk that cannot take writes ---------------------------------------------------------------

// A small tmpfs of its own, so the test can fill it or make it read-only (needs root).
class SmallDisk {
 public:
  explicit SmallDisk(std::string dir) : dir_(std::move(dir)) {
    fs::create_directory(dir_);
    // The user check comes first, so mount is not tried without root. A failed mount is not an
    // error either: mounted() stays false and the tests skip themselves.
    mounted_ = geteuid() == 0 && mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallDisk() {
    // A lazy unmount succeeds even while a file on the disk is still open, so a test that stopped
    // early does not leave the mount in place.
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same directory a second time.
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

  void fill() {
    std::FILE* f = std::fopen((dir_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'f');
    // The flush hands each block to the kernel at once, so a full disk ends the loop here; with
    // buffering alone the error could show up later.
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }
  void free() { fs::remove(dir_ + "/filler"); }
  void setReadOnly(bool on) {
    // Remounting changes the flags of the existing mount and keeps its files. Leaving out
    // MS_RDONLY makes it writable again.
    unsigned long flags = MS_REMOUNT | (on ? MS_RDONLY : 0);
    ASSERT_EQ(mount(nullptr, dir_.c_str(), nullptr, flags, "size=512k"), 0) << errno;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

struct DiskTrouble {
  const char* name;
  // Called with start to begin the trouble and end to lift it, so the same tests serve a full disk
  // and a read-only one.
  std::function<void(SmallDisk&)> start;
  std::function<void(SmallDisk&)> end;
  friend void PrintTo(const DiskTrouble& t, std::ostream* os) { *os << t.name; }
};

class UnwritableDiskTest : public ::testing::TestWithParam<DiskTrouble> {
 protected:
  TempDir dir;
  // Declared after dir, so the mount point's parent exists first and the disk is unmounted before
  // dir is destroyed.
  SmallDisk disk{dir.file("disk")};
  std::string path = dir.file("disk/prefs.sqlite");
};

TEST_P(UnwritableDiskTest, TheFileIsReadKeptAndWrittenOnceTheDiskAllowsIt) {
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  {
    auto store = openSqlitePreferenceStore(path);
    store->setInt("TotalCash", 700);
    store->setInt("LevelNo", 2);
  }
  // After a normal close no side file remains, so one found later would have been left by the
  // store that met the trouble.
  ASSERT_TRUE(sideFilesOf(path).empty());
  const std::string original = readFile(path);
  // No store is open at this point. That matters for the read-only case, as Linux refuses such a
  // remount while a file is open for writing.
  GetParam().start(disk);
  {
    LogCapture log;
    auto store = openSqlitePreferenceStore(path);
    EXPECT_EQ(store->getInt("TotalCash"), 700) << "the player keeps their progress for the session";
    EXPECT_EQ(store->saving(), PrefsSaving::Failing);
    EXPECT_TRUE(log.contains("PREFS: cannot use preference file " + path + " for saving")) << log.text();
    store->setInt("TotalCash", 900);
    // The new value is served from memory, while the byte comparison below shows that the file has
    // not changed.
    EXPECT_EQ(store->getInt("TotalCash"), 900);
    EXPECT_EQ(store->saving(), PrefsSaving::Failing);
    EXPECT_TRUE(dir.namesStartingWith("disk/prefs.sqlite.damaged").empty());
    EXPECT_TRUE(sideFilesOf(path).empty()) << "nothing is left beside a file that was not opened for writing";
    EXPECT_EQ(readFile(path), original);

    GetParam().end(disk);
    store->setInt("LevelNo", 3);  // the next set also saves what failed before
    EXPECT_EQ(store->saving(), PrefsSaving::Lasting);
    // TotalCash was not set again after the disk recovered, so 900 on disk proves that the set of
    // LevelNo carried the older value along.
    EXPECT_EQ(intOnDisk(path, "TotalCash"), 900);
    EXPECT_EQ(intOnDisk(path, "LevelNo"), 3);
  }
  EXPECT_EQ(openSqlitePreferenceStore(path)->getInt("TotalCash"), 900);
}

TEST_P(UnwritableDiskTest, ValuesThatFailedAreSavedAtExit) {
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  { openSqlitePreferenceStore(path)->setInt("TotalCash", 700); }
  GetParam().start(disk);
  {
    auto store = openSqlitePreferenceStore(path);
    store->setInt("TotalCash", 950);
    // Lifted while the store is still open, so the save made as the block ends is the first one
    // that can succeed.
    GetParam().end(disk);
  }
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 950);
}

TEST_P(UnwritableDiskTest, ValuesThatFailedAreSavedAtTheNextSceneSwitch) {
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  { openSqlitePreferenceStore(path)->setInt("TotalCash", 700); }
  GetParam().start(disk);
  // The store is handed over to the engine, which from here on decides when failed writes are
  // tried again.
  Engine engine({}, openSqlitePreferenceStore(path));
  engine.scenes().add("Next", 0, [](SceneBuild&) {});
  engine.prefs().setInt("TotalCash", 800);
  GetParam().end(disk);
  // The disk already works during this frame, yet the old 700 must remain. Held writes are retried
  // each frame, failed ones wait for a set, a scene switch or the exit.
  engine.runFrame(0.016f);
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 700) << "a failed write is not retried every frame";
  engine.scenes().load("Next");
  // load() only asks for the switch; it happens in this frame, and the save comes with it.
  engine.runFrame(0.016f);
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 800);
  EXPECT_EQ(engine.prefs().saving(), PrefsSaving::Lasting);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, UnwritableDiskTest,
    ::testing::Values(DiskTrouble{"Full", [](SmallDisk& d) { d.fill(); }, [](SmallDisk& d) { d.free(); }},
                      DiskTrouble{"ReadOnly", [](SmallDisk& d) { d.setReadOnly(true); },
                                  [](SmallDisk& d) { d.setReadOnly(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- another connection holding the write lock -----------------------------------------------------

class LockedStoreTest : public ::testing::Test {
 protected:
  // The store is a temporary that closes at the end of the statement, so each test starts from a
  // finished file holding 100.
  void SetUp() override { openSqlitePreferenceStore(path)->setInt("TotalCash", 100); }
  // Releases the lock even when a test stopped at an assertion. After a test's own unlock() it
  // does nothing, as holder is null by then.
  void TearDown() override { unlock(); }

  void lock() {
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // An immediate transaction takes the write lock without writing anything. Other connections
    // can still read, which sets this apart from a file that cannot be opened at all.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void unlock() {
    if (!holder) return;
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    holder = nullptr;
  }

  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
  sqlite3* holder = nullptr;
};

TEST_F(LockedStoreTest, SetsAreHeldInMemoryAndSavedOnceTheLockGoes) {
  auto store = openSqlitePreferenceStore(path);
  lock();
  LogCapture log;
  // Seven sets of one key while locked: only the last value, 7, has to reach the disk, and the
  // warning must appear once and not seven times.
  for (int32_t cash = 1; cash <= 7; ++cash) store->setInt("TotalCash", cash);
  store->setString("sysString", "-8584975396854775808");
  EXPECT_EQ(store->getInt("TotalCash"), 7);
  EXPECT_EQ(store->getString("sysString"), "-8584975396854775808");
  EXPECT_EQ(store->saving(), PrefsSaving::Held);
  // A retry against a lock that is still there must change nothing: the state stays Held and no
  // second warning is logged.
  store->retryHeldWrites();
  EXPECT_EQ(store->saving(), PrefsSaving::Held);
  EXPECT_EQ(occurrences(log.text(), "locked by another process"), 1u) << log.text();
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 100);

  unlock();
  store->retryHeldWrites();
  EXPECT_EQ(store->saving(), PrefsSaving::Lasting);
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 7);
  store.reset();
  EXPECT_EQ(openSqlitePreferenceStore(path)->getString("sysString"), "-8584975396854775808");
}

TEST_F(LockedStoreTest, HeldValuesAreSavedByTheFrameAndAtExit) {
  {
    Engine engine({}, openSqlitePreferenceStore(path));
    lock();
    engine.prefs().setInt("TotalCash", 300);
    // This frame runs with the lock held and cannot save. The value has to survive it and be
    // written by the next frame, after the unlock.
    engine.runFrame(0.016f);
    unlock();
    engine.runFrame(0.016f);
    EXPECT_EQ(intOnDisk(path, "TotalCash"), 300) << "retried each frame";
    lock();
    engine.prefs().setInt("TotalCash", 400);
    // Released before the block ends and with no frame in between, so only the engine's shutdown
    // can write the 400.
    unlock();
  }
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 400) << "flushed at exit";
}

TEST_F(LockedStoreTest, ALockAtOpenDoesNotStopTheFileBeingRead) {
  lock();
  LogCapture log;
  auto store = openSqlitePreferenceStore(path);
  EXPECT_EQ(store->getInt("TotalCash"), 100);
  store->setInt("TotalCash", 150);
  EXPECT_EQ(store->saving(), PrefsSaving::Held);
  unlock();
  // An explicit flush reports success only once nothing is left waiting, so the disk can be
  // checked right after it.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(intOnDisk(path, "TotalCash"), 150);
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
}

// ---- stored numbers that do not fit --------------------------------------------------------------

TEST(StoredValueTest, ValuesThatDoNotFitTheirTypeReadAsTheDefaultWithAWarning) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  struct Row {
    const char* key;
    const char* sql;  // type, value
  };
  // Each row breaks one rule. For example 3000000000 is above the int32 limit of 2147483647, 1e300
  // is beyond the float range, 2.5 is stored under the int type 1, and 9 is a type the store does
  // not know.
  const Row bad[] = {
      {"TooBig", "1, 3000000000"},      {"TooSmall", "1, -3000000000"}, {"FarTooBig", "2, 1e300"},
      {"FarTooSmall", "2, -1e300"},     {"IntAsText", "1, 'abc'"},      {"IntAsReal", "1, 2.5"},
      {"FloatAsText", "2, 'x'"},        {"StringAsInt", "3, 5"},        {"UnknownType", "9, 1"},
  };
  std::string sql = kCreatePrefs;
  for (const Row& r : bad) sql += "INSERT INTO prefs VALUES('" + std::string(r.key) + "', " + r.sql + ");";
  // The good neighbours of the bad rows: the largest int32, the largest float written as a double,
  // and 1e999, which SQLite reads as infinity. They must load unchanged and without a warning.
  sql += "INSERT INTO prefs VALUES('Edge', 1, 2147483647), ('Huge', 2, 3.4028234663852886e38), ('Sky', 2, 1e999);";
  runSql(path, sql);

  LogCapture log;
  auto store = openSqlitePreferenceStore(path);
  // A bad row gives the caller's default through all three getters but still counts as present, so
  // hasKey stays true.
  for (const Row& r : bad) {
    EXPECT_EQ(store->getInt(r.key, 42), 42) << r.key;
    EXPECT_EQ(store->getFloat(r.key, 0.5f), 0.5f) << r.key;
    EXPECT_EQ(store->getString(r.key, "d"), "d") << r.key;
    EXPECT_TRUE(store->hasKey(r.key)) << r.key;
    EXPECT_TRUE(log.contains("PREFS: \"" + std::string(r.key) + "\" holds")) << log.text();
  }
  EXPECT_EQ(store->getInt("Edge"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->getFloat("Huge"), std::numeric_limits<float>::max());
  EXPECT_EQ(store->getFloat("Sky"), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(log.contains("\"Edge\"") || log.contains("\"Huge\"") || log.contains("\"Sky\"")) << log.text();
}

// ---- a damaged write-ahead log -------------------------------------------------------------------

constexpr size_t kPage = 4096;
// Sizes from SQLite's log format: a 32-byte file header, then frames made of a 24-byte header and
// one page. The tests use them to find a given frame by its position.
constexpr size_t kWalHeader = 32;
constexpr size_t kFrame = 24 + kPage;

// A store file and its log as a crash leaves them: a table, then one committed set per key, each a
// frame of its own (frames 0 and 1 hold the table).
void crashedStoreWithLog(const std::string& path, int keys) {
  // Built under another name and then copied, so the files at path have not been opened by any
  // connection before the test does so.
  const std::string live = path + ".live";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
  // The page size is fixed so that frame offsets can be computed, and automatic checkpoints are
  // off so that each commit stays in the log.
  std::string sql = "PRAGMA page_size = 4096; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;";
  sql += kCreatePrefs;
  for (int i = 1; i <= keys; ++i) sql += "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 1, " + std::to_string(i) + ");";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Copied while the connection is still open, because closing it would move the log into the
  // database and delete the log.
  fs::copy_file(live, path);
  fs::copy_file(live + "-wal", path + "-wal");
  sqlite3_close(db);
  // For 5 keys this is 32 + 7 * 4120 = 28872 bytes. Any other size would mean that the offsets
  // used for the damage point at the wrong frame.
  ASSERT_EQ(fs::file_size(path + "-wal"), kWalHeader + (2 + keys) * kFrame);
}

struct LogDamage {
  const char* name;
  std::function<void(std::string& wal)> damage;
  // Keys 1 up to this number must survive, and later ones must read as missing. Commits are
  // replayed in order, so a break loses the tail and leaves no gaps.
  int keysKept;
  bool reported;
  friend void PrintTo(const LogDamage& d, std::ostream* os) { *os << d.name; }
};

class DamagedLogTest : public ::testing::TestWithParam<LogDamage> {};

TEST_P(DamagedLogTest, ADamagedLogIsKeptAndLoggedATornTailIsNot) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  crashedStoreWithLog(path, 5);
  std::string wal = readFile(path + "-wal");
  GetParam().damage(wal);
  writeFile(path + "-wal", wal);

  LogCapture log;
  auto store = openSqlitePreferenceStore(path);
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(store->getInt("key" + std::to_string(i), -1), i <= GetParam().keysKept ? i : -1) << i;
  std::vector<std::string> kept = dir.namesStartingWith("prefs.sqlite-wal.damaged-");
  // A half-written last frame is what an ordinary crash leaves, so it must cause neither a kept
  // copy nor a warning.
  if (!GetParam().reported) {
    EXPECT_TRUE(kept.empty());
    EXPECT_FALSE(log.contains("damaged")) << log.text();
    return;
  }
  ASSERT_EQ(kept.size(), 1u);
  // The copy must hold the log exactly as it was found, before the store's own opening could reset
  // or shorten it.
  EXPECT_EQ(readFile(dir.file(kept[0])), wal);
  EXPECT_TRUE(log.contains("PREFS: the log " + path + "-wal is damaged")) << log.text();
  EXPECT_TRUE(log.contains(dir.file(kept[0]))) << log.text();
  EXPECT_EQ(store->saving(), PrefsSaving::Lasting);
}

// The torn case cuts 2048 bytes off the end, which spoils only the frame of key 5 and leaves 4
// keys.
INSTANTIATE_TEST_SUITE_P(
    Logs, DamagedLogTest,
    ::testing::Values(
        LogDamage{"FrameInTheMiddle",
                  [](std::string& wal) {
                    // Frames 0 and 1 hold the table, so key 3 sits in frame 4; its page begins at
                    // 32 + 4 * 4120 + 24 = 16536. Changing 100 bytes there breaks the checksum and
                    // replay stops, so keys 4 and 5 are lost as well although their own frames are
                    // untouched.
                    const size_t key3 = kWalHeader + 4 * kFrame + 24;
                    std::fill(wal.begin() + key3 + 1000, wal.begin() + key3 + 1100, '\x5a');
                  },
                  2, true},
        LogDamage{"TornLastFrame", [](std::string& wal) { wal.resize(wal.size() - kPage / 2); }, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what a look at a damaged file leaves behind -------------------------------------------------

TEST(DamagedCopyTest, ACopyMovedAsideGainsNoSideFiles) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  // WAL mode is recorded in the database file itself, so merely opening the damaged copy could
  // create a log and an index beside it. That is what makes this file a harder test than one with
  // a rollback journal.
  std::string sql = std::string("PRAGMA journal_mode = WAL;") + kCreatePrefs +
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO prefs SELECT 'key' || i, 1, i FROM n;";
  runSql(path, sql);
  ASSERT_TRUE(sideFilesOf(path).empty());
  std::string bytes = readFile(path);
  // Overwrites the fourth page after its first 8 bytes and leaves the header alone, so the file
  // still announces itself as a WAL database.
  std::fill(bytes.begin() + 3 * 4096 + 8, bytes.begin() + 4 * 4096, '\xff');
  writeFile(path, bytes);

  openSqlitePreferenceStore(path);
  std::vector<std::string> moved = dir.namesStartingWith("prefs.sqlite.damaged-");
  // Exactly one match also rules out a "-wal" or "-shm" next to the copy, since their names would
  // share the prefix.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(readFile(dir.file(moved[0])), bytes);
  EXPECT_TRUE(sideFilesOf(dir.file(moved[0])).empty());
}

}  // namespace
