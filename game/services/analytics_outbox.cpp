#include "game/services/analytics_outbox.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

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

std::optional<AnalyticsEvent> parseRecord(const std::string& line) {
  json j = json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string()) return std::nullopt;
  AnalyticsEvent e{j.value("channel", ""), j["name"].get<std::string>(), {}};
  if (auto p = j.find("params"); p != j.end() && p->is_object())
    for (auto& [k, v] : p->items()) {
      if (v.is_number_integer()) e.params.emplace_back(k, v.get<int>());
      else if (v.is_string()) e.params.emplace_back(k, v.get<std::string>());
    }
  return e;
}

/// True when the file's last byte is not a newline (a record was cut short).
bool endsMidRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() != '\n';
}

}  // namespace

OutboxAnalytics::OutboxAnalytics(std::string path) : path_(std::move(path)) {
  seq_ = static_cast<long long>(readOutbox(path_).size());
  const bool cut = endsMidRecord(path_);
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
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (auto e = parseRecord(line)) out.push_back(std::move(*e));
  return out;
}

}  // namespace game
