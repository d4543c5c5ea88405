#include "game/services/analytics_outbox.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace game {
namespace {

using nlohmann::json;

std::string utcNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::optional<AnalyticsEvent> recordOf(const json& j) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return std::nullopt;
  AnalyticsEvent e{j.value("channel", ""), j["name"].get<std::string>(), {}};
  if (auto p = j.find("params"); p != j.end() && p->is_object())
    for (auto& [k, v] : p->items()) {
      if (v.is_number_integer()) e.params.emplace_back(k, v.get<int>());
      else if (v.is_string()) e.params.emplace_back(k, v.get<std::string>());
    }
  return e;
}

/// The record's number; empty when it has none the writer could count on from (negative, or so
/// large the next would overflow).
std::optional<long long> seqOf(const json& record) {
  const auto it = record.find("seq");
  if (it == record.end() || !it->is_number_integer()) return std::nullopt;
  const long long seq = it->get<long long>();
  if (seq < 0 || seq == std::numeric_limits<long long>::max()) return std::nullopt;
  return seq;
}

/// The number of the last valid numbered record among `lines`, or 0 when there is none.
long long lastSeq(std::string_view lines) {
  while (!lines.empty()) {
    const size_t cut = lines.find_last_of('\n', lines.size() - 1);
    const size_t from = cut == std::string_view::npos ? 0 : cut + 1;
    const json j = json::parse(lines.substr(from), nullptr, false);
    if (recordOf(j))
      if (const std::optional<long long> seq = seqOf(j)) return *seq;
    lines = lines.substr(0, cut == std::string_view::npos ? 0 : cut);
  }
  return 0;
}

// The end of the outbox holds its last record, so only that much is read at start, however long
// the outbox has grown. Records are far shorter than this.
constexpr size_t kOutboxTailBytes = 64 * 1024;
// Reading every record is for an uploader and tests; an outbox past this is refused with a warning.
constexpr size_t kOutboxReadCap = 64u << 20;

}  // namespace

OutboxAnalytics::OutboxAnalytics(std::string path) : path_(std::move(path)) {
  const engine::FileRead<std::string> tail = engine::readTextFileTail(path_, kOutboxTailBytes);
  if (!tail.ok() && tail.status != engine::FileReadStatus::Missing)
    engine::logWarning("ANALYTICS: the outbox \"{}\" {}; numbering starts again at 1", path_, tail.reason);
  // The tail may start inside a record; that piece is not valid JSON and is passed over.
  seq_ = lastSeq(tail.bytes);
  const bool cut = !tail.bytes.empty() && tail.bytes.back() != '\n';
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    engine::logError("ANALYTICS: cannot open the outbox \"{}\"; events are not kept", path_);
    return;
  }
  if (cut) std::fputc('\n', file_);
}

OutboxAnalytics::~OutboxAnalytics() {
  if (file_) std::fclose(file_);
}

void OutboxAnalytics::append(const AnalyticsEvent& e) {
  if (!file_) return;
  json params = json::object();
  for (auto& [k, v] : e.params) std::visit([&, key = k](auto& x) { params[key] = x; }, v);
  json record = {{"seq", ++seq_}, {"time", utcNow()}, {"channel", e.channel}, {"name", e.name}, {"params", params}};
  const std::string line = record.dump() + "\n";
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
  fdatasync(fileno(file_));  // the outbox survives a crash right after the event
}

void OutboxAnalytics::logEvent(std::string_view name) { append({"client", std::string(name), {}}); }

void OutboxAnalytics::logEvent(std::string_view name, std::string_view parameter, int value) {
  append({"client", std::string(name), {{std::string(parameter), value}}});
}

void OutboxAnalytics::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  append({"client", std::string(name), {{std::string(parameter), std::string(value)}}});
}

void OutboxAnalytics::logLevelUp(int level) {
  append({"client", std::string(kLevelUpEvent), {{std::string(kLevelUpParameter), level}}});
}

void OutboxAnalytics::customEvent(std::string_view name, const std::map<std::string, int>& values) {
  AnalyticsEvent e{"engine", std::string(name), {}};
  for (auto& [k, v] : values) e.params.emplace_back(k, v);
  append(e);
}

std::vector<AnalyticsEvent> readOutbox(const std::string& path) {
  std::vector<AnalyticsEvent> out;
  const engine::FileRead<std::string> file = engine::readTextFile(path, kOutboxReadCap);
  if (!file.ok() && file.status != engine::FileReadStatus::Missing)
    engine::logWarning("ANALYTICS: the outbox \"{}\" {}; no records read", path, file.reason);
  std::string_view rest = file.bytes;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    if (auto e = recordOf(json::parse(rest.substr(0, end), nullptr, false))) out.push_back(std::move(*e));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return out;
}

}  // namespace game
