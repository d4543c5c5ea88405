// Remote configuration: boolean flags by key, fetched from a configured source and activated. Reads
// go to the active values; a key never fetched, or unknown, reads false — and so does every key while
// no service is installed. Depends only on the standard library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// The keys the game reads; each gates one interstitial placement.
namespace remote_keys {
inline constexpr std::string_view kLevelSelectionPlay = "fps_int_ad_levelselection";
inline constexpr std::string_view kPause = "fps_int_ad_pause";
inline constexpr std::string_view kPauseHome = "pause_home_button_inter_active";
inline constexpr std::string_view kFailRetry = "fail_retry_inter_active";
inline constexpr std::string_view kWinNext = "Win_Next_inter_active";
inline constexpr std::string_view kMainMenuPlay = "fps_int_ad_play_button";
inline constexpr std::string_view kExit = "exit_button_inter_active";
inline constexpr std::string_view kSettings = "Setting_inter_active";
inline constexpr std::string_view kGunSelectionBack = "fps_int_ad_gunsselection_backbutton";
inline constexpr std::string_view kGameplayBanner = "Gameplay_banner_active";
}  // namespace remote_keys

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  /// Fetches the current values (no minimum interval) and activates them when the fetch succeeds.
  virtual void fetchAndActivate() = 0;
  virtual bool getBool(std::string_view key) const = 0;
};

class RemoteConfig {
 public:
  /// The active value of a flag; false when unfetched, unknown or no service is installed.
  static bool getBool(std::string_view key);
  static void fetch();
  static void install(std::shared_ptr<RemoteConfigService> service);
};

/// Fixed values: for tests.
class FixedRemoteConfig : public RemoteConfigService {
 public:
  void fetchAndActivate() override {}
  bool getBool(std::string_view key) const override;
  std::map<std::string, bool, std::less<>> values;
};

}  // namespace game
