/*
 * Holds the one service that game events go to, and two implementations of it. analytics() reaches
 * whatever installAnalytics() last stored in a shared pointer, which starts out with a version
 * that writes debug lines. The recording version turns each call into an AnalyticsEvent tagged
 * with its channel and appends it to a vector, which has() searches.
 */
#include "game/services/analytics.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {
namespace {

/// Until the app installs the outbox, events go to the debug log only.
class QuietAnalytics final : public AnalyticsService {
 public:
  void logEvent(std::string_view name) override { engine::logDebug("ANALYTICS: {}", name); }
  void logEvent(std::string_view name, std::string_view p, int v) override {
    engine::logDebug("ANALYTICS: {} {}={}", name, p, v);
  }
  void logEvent(std::string_view name, std::string_view p, std::string_view v) override {
    engine::logDebug("ANALYTICS: {} {}={}", name, p, v);
  }
  void logLevelUp(int level) override { engine::logDebug("ANALYTICS: level up {}", level); }
  void customEvent(std::string_view name, const std::map<std::string, int>&) override {
    engine::logDebug("ANALYTICS: custom {}", name);
  }
};

// Built on first use, so it is ready even for a call made during static initialisation. Returned
// by reference so installAnalytics() can replace the pointer itself.
std::shared_ptr<AnalyticsService>& installed() {
  static std::shared_ptr<AnalyticsService> service = std::make_shared<QuietAnalytics>();
  return service;
}

}  // namespace

// Fetch this for each use: installing another service releases the old one, and a kept reference
// may then dangle.
AnalyticsService& analytics() { return *installed(); }

void installAnalytics(std::shared_ptr<AnalyticsService> service) {
  installed() = service ? std::move(service) : std::make_shared<QuietAnalytics>();
}

void RecordingAnalytics::logEvent(std::string_view name) { events.push_back({"client", std::string(name), {}}); }

void RecordingAnalytics::logEvent(std::string_view name, std::string_view parameter, int value) {
  events.push_back({"client", std::string(name), {{std::string(parameter), value}}});
}

void RecordingAnalytics::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  events.push_back({"client", std::string(name), {{std::string(parameter), std::string(value)}}});
}

void RecordingAnalytics::logLevelUp(int level) {
  // Gives the same record as logEvent() with these two names and an int.
  events.push_back({"client", std::string(kLevelUpEvent), {{std::string(kLevelUpParameter), level}}});
}

void RecordingAnalytics::customEvent(std::string_view name, const std::map<std::string, int>& values) {
  AnalyticsEvent e{"engine", std::string(name), {}};
  // The map is walked in key order, so params come out sorted by name.
  for (auto& [k, v] : values) e.params.emplace_back(k, v);
  events.push_back(std::move(e));
}

bool RecordingAnalytics::has(std::string_view channel, std::string_view name) const {
  return std::any_of(events.begin(), events.end(),
                     [&](const AnalyticsEvent& e) { return e.channel == channel && e.name == name; });
}

}  // namespace game
