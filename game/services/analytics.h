// Analytics: the game reports to two channels — the analytics client (an event name with at most one
// int or string parameter, plus the predefined level-up event) and the engine's own analytics service
// (a custom event name with a dictionary of int values). Both are reached through `analytics()`,
// which is a quiet stand-in until the app installs the real service (the durable local outbox).
// Depends on the engine logger (the stand-in's debug lines).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<int, std::string>;

/// One recorded event, as both channels store it.
struct AnalyticsEvent {
  std::string channel;  // "client" or "engine"
  std::string name;
  std::vector<std::pair<std::string, AnalyticsValue>> params;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // The analytics client.
  virtual void logEvent(std::string_view name) = 0;
  virtual void logEvent(std::string_view name, std::string_view parameter, int value) = 0;
  virtual void logEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
  /// The client's predefined level-up event with its predefined level parameter.
  virtual void logLevelUp(int level) = 0;
  // The engine's analytics service.
  virtual void customEvent(std::string_view name, const std::map<std::string, int>& values) = 0;
};

/// Name and parameter the client uses for its predefined level-up event.
inline constexpr std::string_view kLevelUpEvent = "level_up";
inline constexpr std::string_view kLevelUpParameter = "level";

/// The installed service (never null).
AnalyticsService& analytics();
/// Installs a service; null puts the quiet stand-in back.
void installAnalytics(std::shared_ptr<AnalyticsService> service);

/// Keeps every event in memory: for tests.
class RecordingAnalytics : public AnalyticsService {
 public:
  void logEvent(std::string_view name) override;
  void logEvent(std::string_view name, std::string_view parameter, int value) override;
  void logEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
  void logLevelUp(int level) override;
  void customEvent(std::string_view name, const std::map<std::string, int>& values) override;

  std::vector<AnalyticsEvent> events;
  /// True when an event of this channel and name was recorded.
  bool has(std::string_view channel, std::string_view name) const;
};

}  // namespace game
