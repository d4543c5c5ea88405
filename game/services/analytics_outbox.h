// The analytics outbox: both analytics channels append to one local file, one JSON record a line,
// written and synced as each event happens, so an uploader can send batches later. A record cut
// short by a crash is skipped by the reader, and the writer starts the next record on a new line,
// numbered one past the last valid record (so a damaged line never makes two records share a number).
//   {"seq":12,"time":"2026-12-23T07:17:45Z","channel":"client","name":"Level_Failed","params":{"Level_No ":5}}
// Depends on nlohmann-json, the engine file reader and game/services/analytics.h.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/services/analytics.h"

namespace game {

class OutboxAnalytics final : public AnalyticsService {
 public:
  /// Opens (or creates) the outbox at `path`; events are dropped with a log line if it cannot open.
  explicit OutboxAnalytics(std::string path);
  ~OutboxAnalytics() override;
  OutboxAnalytics(const OutboxAnalytics&) = delete;
  OutboxAnalytics& operator=(const OutboxAnalytics&) = delete;

  void logEvent(std::string_view name) override;
  void logEvent(std::string_view name, std::string_view parameter, int value) override;
  void logEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
  void logLevelUp(int level) override;
  void customEvent(std::string_view name, const std::map<std::string, int>& values) override;

  const std::string& path() const { return path_; }

 private:
  void append(const AnalyticsEvent& event);

  std::string path_;
  std::FILE* file_ = nullptr;
  long long seq_ = 0;
};

/// Every complete record of an outbox, in order; damaged lines are skipped.
std::vector<AnalyticsEvent> readOutbox(const std::string& path);

/// The outbox file name inside the user folder.
inline constexpr const char* kOutboxFile = "analytics-outbox.jsonl";

}  // namespace game
