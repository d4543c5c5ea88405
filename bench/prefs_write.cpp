// Preference store latency on a real file: one set (one committed transaction) with each durability,
// one set while another process holds the file's write lock (the value is held in memory), and the
// read the game does every frame. Sets report their median and 99th percentile.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder beside the system temp files (the same disk as a user's data folder).
class BenchStore {
 public:
  explicit BenchStore(engine::PrefsDurability durability) {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    store_ = engine::openSqlitePreferenceStore((dir_ / "prefs.sqlite").string(), durability);
  }
  ~BenchStore() {
    store_.reset();
    fs::remove_all(dir_);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  engine::PreferenceStore& operator*() { return *store_; }
  std::string path() const { return (dir_ / "prefs.sqlite").string(); }

 private:
  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

double percentile(std::vector<double>& samples, double p) {
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

// Times each set of the benchmark loop and reports the median and 99th percentile.
void timeSets(benchmark::State& state, engine::PreferenceStore& store) {
  std::vector<double> micros;
  int32_t cash = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    store.setInt("TotalCash", cash += 100);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}

void BM_PrefsSet(benchmark::State& state, engine::PrefsDurability durability) {
  BenchStore store(durability);
  timeSets(state, *store);
}
BENCHMARK_CAPTURE(BM_PrefsSet, synchronous_full, engine::PrefsDurability::PowerLoss)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrefsSet, synchronous_normal, engine::PrefsDurability::ProcessCrash)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A child process that holds the write lock of the file at `path` until it is told to stop.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(stop_) != 0) return;
    child_ = fork();
    if (child_ == 0) holdLock(path, ready[1]);
    close(ready[1]);
    char byte = 0;
    locked_ = child_ > 0 && read(ready[0], &byte, 1) == 1 && byte == 1;
    close(ready[0]);
  }
  ~LockHolder() {
    close(stop_[1]);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool locked() const { return locked_; }

 private:
  [[noreturn]] void holdLock(const std::string& path, int ready) {
    sqlite3* db = nullptr;
    char byte = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (write(ready, &byte, 1) != 1) _exit(1);
    close(stop_[1]);
    while (read(stop_[0], &byte, 1) > 0) {
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }

  int stop_[2] = {-1, -1};
  pid_t child_ = -1;
  bool locked_ = false;
};

void BM_PrefsSetWhileLocked(benchmark::State& state) {
  BenchStore store(engine::PrefsDurability::PowerLoss);
  (*store).setInt("TotalCash", 0);
  LockHolder holder(store.path());
  if (!holder.locked()) {
    state.SkipWithError("the other process could not take the write lock");
    return;
  }
  timeSets(state, *store);
  if ((*store).saving() != engine::PrefsSaving::Held) state.SkipWithError("the sets were not held back");
}
BENCHMARK(BM_PrefsSetWhileLocked)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsGet(benchmark::State& state) {
  BenchStore store(engine::PrefsDurability::PowerLoss);
  (*store).setInt("AutoShoot", 1);
  for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("AutoShoot"));
}
BENCHMARK(BM_PrefsGet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
