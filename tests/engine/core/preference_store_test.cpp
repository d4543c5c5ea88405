// The preference stores: typed values and defaults (both stores behave alike), the SQLite file across
// a restart and a killed process, and what happens to damaged or unusable files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/prefs/preference_store.h"
#include "prefs_test_files.h"

using namespace engine;
using namespace prefs_test;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Checks the preference stores from single values up to whole-file failures. The first group runs
// the same tests on the memory and the SQLite store, so the two cannot drift apart. The rest uses
// the file alone: it is closed and reopened, written by a child that gets killed, damaged in
// several ways, or locked by a second connection. This helper compares floats more strictly than
// ==, since NaN must match NaN and -0.0 must not pass for 0.0.
bool sameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// ---- both stores: typed values ----------------------------------------------------------------

struct StoreKind {
  const char* name;
  // Builds a fresh store for one test. The directory is passed in so that a store with a file can
  // put it there; the memory store ignores it.
  std::function<std::unique_ptr<PreferenceStore>(const TempDir&)> make;
  // GoogleTest finds this by argument lookup and prints the name for a parameter instead of its
  // raw bytes.
  friend void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }
};

class AnyStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempDir dir;
  // Must stay below dir: members are built in order, so the directory exists when make runs, and
  // destroyed in reverse, so the store closes before the directory object goes.
  std::unique_ptr<PreferenceStore> store = GetParam().make(dir);
};

TEST_P(AnyStoreTest, AbsentKeysReadTheirDefaults) {
  EXPECT_EQ(store->getInt("TotalCash"), 0);
  EXPECT_EQ(store->getInt("Sound", 1), 1);
  EXPECT_EQ(store->getFloat("musicSlider"), 0.0f);
  EXPECT_EQ(store->getString("sysString", "now"), "now");
  EXPECT_FALSE(store->hasKey("PrivacyChecked"));
}

TEST_P(AnyStoreTest, ValuesReadBackExactly) {
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (int32_t v : ints) {
    store->setInt("i", v);
    // The default 42 is none of the tested values, so a lost value cannot pass for a stored one.
    EXPECT_EQ(store->getInt("i", 42), v);
  }
  // Values that a trip through text or a careless comparison would change: the sign of zero, the
  // smallest denormal, infinity and NaN.
  const float floats[] = {0.6f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float v : floats) {
    store->setFloat("f", v);
    EXPECT_TRUE(sameFloat(store->getFloat("f", 42.0f), v)) << v;
  }
  // The s suffix keeps the bytes after the embedded zero, which a plain C string would drop. The
  // empty string must also come back as stored and not as the fallback.
  const std::string strings[] = {"", "-8584761389214775808", "nul\0inside"s, "Привет 🎯"};
  for (const std::string& v : strings) {
    store->setString("s", v);
    EXPECT_EQ(store->getString("s", "fallback"), v);
  }
}

TEST_P(AnyStoreTest, KeysAreCaseSensitiveAndExact) {
  store->setInt("Sound", 0);
  EXPECT_EQ(store->getInt("sound", 1), 1);
  EXPECT_EQ(store->getInt("Sound ", 1), 1);
  EXPECT_FALSE(store->hasKey("SOUND"));
  store->setInt("LevelsUnlocked1", 5);
  EXPECT_EQ(store->getInt("LevelsUnlocked"), 0);
  EXPECT_EQ(store->getInt("LevelsUnlocked10"), 0);
}

TEST_P(AnyStoreTest, ReadOfAnotherTypeSeesTheDefaultAndSetReplacesTheType) {
  store->setInt("k", 7);
  // Types are not converted: an int 7 read as a float gives the default 2.5, not 7.0. Each later
  // set replaces both value and type, so a key holds one type at a time.
  EXPECT_EQ(store->getFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store->getString("k", "d"), "d");
  store->setString("k", "7");
  EXPECT_EQ(store->getInt("k", -1), -1);
  EXPECT_EQ(store->getString("k"), "7");
  store->setFloat("k", 1.5f);
  EXPECT_EQ(store->getFloat("k"), 1.5f);
  EXPECT_EQ(store->getString("k", "d"), "d");
}

TEST_P(AnyStoreTest, PresenceIgnoresValueAndType) {
  store->setInt("PrivacyChecked", 0);
  store->setString("empty", "");
  store->setFloat("zero", 0.0f);
  EXPECT_TRUE(store->hasKey("PrivacyChecked"));
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_TRUE(store->hasKey("zero"));
}

// Runs each test above once per store. The last lambda turns the store's name into the test's
// suffix, so a failure shows which store broke.
INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const TempDir&) { return makeMemoryPreferenceStore(); }},
                      StoreKind{"Sqlite",
                                [](const TempDir& d) { return openSqlitePreferenceStore(d.file("prefs.sqlite")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the SQLite file across runs ----------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = openSqlitePreferenceStore(path);
    store->setInt("TotalCash", 700);
    store->setFloat("musicSlider", 0.6f);
    store->setString("sysString", "-8584761389214775808");
    // A second set of the same key must replace the first, so 900 and not 700 is expected after
    // the reopen.
    store->setInt("TotalCash", 900);
  }
  auto store = openSqlitePreferenceStore(path);
  EXPECT_EQ(store->getInt("TotalCash"), 900);
  EXPECT_EQ(store->getFloat("musicSlider"), 0.6f);
  EXPECT_EQ(store->getString("sysString"), "-8584761389214775808");
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
}

// A child process sets values and is killed the moment the last set has returned.
void writeThenGetKilled(const std::string& path, PrefsDurability durability) {
  // The pipe tells the parent when the sets have returned; killing on a timer could strike before
  // them and prove nothing.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = openSqlitePreferenceStore(path, durability);
    store->setInt("TotalCash", 1200);
    store->setString("sysString", "-8584761389214775808");
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    // The child waits here for the kill, so it never leaves the block and the store's destructor
    // gets no chance to save anything late.
    for (;;) pause();
  }
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  // Waiting reaps the child and makes sure its file locks are gone before the caller opens the
  // file again.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(SqliteStoreTest, SetsThatReturnedSurviveAKilledProcess) {
  // Both settings must give the same result here, because killing a process does not lose data it
  // has already handed to the operating system.
  for (PrefsDurability durability : {PrefsDurability::PowerLoss, PrefsDurability::ProcessCrash}) {
    {
      // The block closes this store before the fork, since an SQLite connection must not be
      // carried into a child process.
      auto before = openSqlitePreferenceStore(path, durability);
      before->setInt("TotalCash", 100);
      before->setInt("LevelNo", 3);
    }
    writeThenGetKilled(path, durability);
    // SQLite removes the log when the last connection closes normally, so a log still present
    // proves that the values have to be recovered from it.
    ASSERT_TRUE(fs::exists(path + "-wal")) << "the killed writer left its log behind";
    auto after = openSqlitePreferenceStore(path);
    EXPECT_EQ(after->getInt("TotalCash"), 1200);
    EXPECT_EQ(after->getInt("LevelNo"), 3);
    EXPECT_EQ(after->getString("sysString"), "-8584761389214775808");
    // Closed before the file is removed, so the second round starts from a new file with no open
    // connection to the old one.
    after.reset();
    fs::remove(path);
  }
}

// ---- damaged and unusable files -----------------------------------------------------------------

struct DamageCase {
  const char* name;
  // Receives the store's path and must leave a file there, since the test reads it back as the
  // original right afterwards.
  std::function<void(const std::string& path)> damage;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// Adds only the parameter interface, because SqliteStoreTest already derives from Test and a
// second Test base would be ambiguous.
class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideKeptAndTheGameStartsFromDefaults) {
  GetParam().damage(path);
  // Written after the damage, so SQL run by a damage case does not meet this invalid log.
  writeFile(path + "-wal", "stale log");
  const std::string original = readFile(path);
  LogCapture log;
  {
    auto store = openSqlitePreferenceStore(path);
    EXPECT_EQ(store->getInt("TotalCash"), 0);
    EXPECT_EQ(store->getInt("Sound", 1), 1);
    store->setInt("TotalCash", 300);
  }
  std::vector<std::string> moved = dir.namesStartingWith("prefs.sqlite.damaged-");
  ASSERT_FALSE(moved.empty());
  // The moved log has the same name plus "-wal", so both match the prefix. A shorter name sorts
  // before its own extension, which makes the smallest match the database file.
  std::string target = dir.file(*std::min_element(moved.begin(), moved.end()));
  EXPECT_EQ(readFile(target), original);
  EXPECT_EQ(readFile(target + "-wal"), "stale log") << "the file and its log move together";
  EXPECT_TRUE(log.contains("PREFS: ")) << log.text();
  EXPECT_TRUE(log.contains(path)) << log.text();
  EXPECT_TRUE(log.contains(target)) << log.text();
  // The value set after the move must have gone to a new file at the old path, which can be opened
  // like any other.
  EXPECT_EQ(openSqlitePreferenceStore(path)->getInt("TotalCash"), 300);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const std::string& p) { writeFile(p, std::string(5000, 'x')); }},
        DamageCase{"ForeignTables", [](const std::string& p) { runSql(p, "CREATE TABLE scores(name, points)"); }},
        DamageCase{"PrefsTableOfAnotherShape", [](const std::string& p) { runSql(p, "CREATE TABLE prefs(k, v)"); }},
        DamageCase{"CorruptPages",
                   [](const std::string& p) {
                     // Creates a table the store would accept, with 2000 rows so that it spreads
                     // over several pages.
                     runSql(p,
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                            "WITHOUT ROWID;"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                            "INSERT INTO prefs SELECT 'key' || i, 1, i FROM n;");
                     std::string bytes = readFile(p);
                     // Guards the fill below, which covers bytes 12296 to 16383: the fourth
                     // 4096-byte block except its first 8 bytes. The start of the file stays
                     // intact, so the damage lies in the content and not in the header.
                     ASSERT_GT(bytes.size(), 4u * 4096);
                     std::fill(bytes.begin() + 3 * 4096 + 8, bytes.begin() + 4 * 4096, '\xff');
                     writeFile(p, bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
  for (const char* garbage : {"first damaged copy", "second damaged copy"}) {
    { auto store = openSqlitePreferenceStore(path); }
    // Replaces a store that was just created, or recreated after the first round, with text that
    // has no SQLite header. The two rounds differ in content, so both copies can be told apart
    // later.
    writeFile(path, std::string(4096, *garbage) + garbage);
    openSqlitePreferenceStore(path);
  }
  std::vector<std::string> moved = dir.namesStartingWith("prefs.sqlite.damaged-");
  ASSERT_EQ(moved.size(), 2u);
  std::string both = readFile(dir.file(moved[0])) + readFile(dir.file(moved[1]));
  EXPECT_NE(both.find("first damaged copy"), std::string::npos);
  EXPECT_NE(both.find("second damaged copy"), std::string::npos);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
  // SQLite takes a file of zero length as an empty database, so nothing needs to be moved aside.
  writeFile(path, "");
  auto store = openSqlitePreferenceStore(path);
  store->setInt("LevelNo", 4);
  EXPECT_EQ(store->getInt("LevelNo"), 4);
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
}

TEST_F(SqliteStoreTest, WithNoUsableFileTheStoreLivesInMemory) {
  // The folder is not created, so SQLite cannot make the file. The caller must still get a working
  // store, not null, together with a log line naming the path.
  std::string unreachable = dir.file("missing-folder/prefs.sqlite");
  LogCapture log;
  auto store = openSqlitePreferenceStore(unreachable);
  ASSERT_NE(store, nullptr);
  store->setInt("TotalCash", 50);
  EXPECT_EQ(store->getInt("TotalCash"), 50);
  EXPECT_TRUE(log.contains("PREFS: cannot use preference file " + unreachable)) << log.text();
}

TEST_F(SqliteStoreTest, AFileLockedByAnotherProcessIsLeftAlone) {
  runSql(path,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('TotalCash', 1, 800);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // An exclusive transaction outside WAL mode blocks readers too, so the store cannot even look
  // into the file. A second connection in the same process is enough for this, as SQLite keeps
  // their locks apart.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 900", nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  auto store = openSqlitePreferenceStore(path);
  // The uncommitted 900 is dropped. Reading 800 at the end shows that the store neither moved the
  // locked file nor wrote its own values into it.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(log.contains("in use")) << log.text();
  EXPECT_TRUE(dir.namesStartingWith("prefs.sqlite.damaged").empty());
  EXPECT_EQ(openSqlitePreferenceStore(path)->getInt("TotalCash"), 800);
}

}  // namespace
