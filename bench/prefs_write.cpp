// Preference store latency on a real file: one set (one committed transaction) with each durability,
// and the read the game does every frame. Sets report their median and 99th percentile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

 private:
  fs::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

double percentile(std::vector<double>& samples, double p) {
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

void BM_PrefsSet(benchmark::State& state, engine::PrefsDurability durability) {
  BenchStore store(durability);
  std::vector<double> micros;
  int32_t cash = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    (*store).setInt("TotalCash", cash += 100);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK_CAPTURE(BM_PrefsSet, synchronous_full, engine::PrefsDurability::PowerLoss)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrefsSet, synchronous_normal, engine::PrefsDurability::ProcessCrash)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsGet(benchmark::State& state) {
  BenchStore store(engine::PrefsDurability::PowerLoss);
  (*store).setInt("AutoShoot", 1);
  for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("AutoShoot"));
}
BENCHMARK(BM_PrefsGet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
