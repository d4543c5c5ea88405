// Settings of the house adverts: ad unit identifiers, how long each format runs, how long a load
// takes and how often it fails, the gap between two interstitials, which reward path rewarded
// adverts use, what headless runs do with the close button, and the adverts' texts. Read from
// "settings/ads.json" in the data folder, then from "ads.json" in the user folder, whose fields
// override the shipped ones one by one (docs/services.md lists every field).
// A bad field is logged with its file and keeps the value it had. Depends on nlohmann-json.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/services/ad_provider.h"

namespace game {

/// What a headless run does with a rewarded advert nobody can tap.
enum class HeadlessRewarded { Watch, Skip };

struct HouseAdCreative {
  std::string title;
  std::string body;
};

inline constexpr size_t kAdFormatCount = 5;

struct HouseAdSettings {
  std::array<std::string, kAdFormatCount> adUnits{"breachline-house-interstitial", "breachline-house-app-open",
                                                  "breachline-house-banner", "breachline-house-rewarded",
                                                  "breachline-house-rewarded-interstitial"};
  /// Countdown of each format in real seconds (the banner's is unused).
  std::array<float, kAdFormatCount> advertSeconds{5.0f, 5.0f, 0.0f, 15.0f, 10.0f};
  float interstitialMinIntervalSeconds = 45.0f;
  float loadSeconds = 1.0f;
  /// Chance in [0, 1] that a load fails (no fill).
  float failureRate = 0.0f;
  /// Taken in turn, one per rewarded advert shown.
  std::vector<RewardPath> rewardPaths{RewardPath::Subscribers};
  HeadlessRewarded headlessRewarded = HeadlessRewarded::Watch;
  /// Headless runs close a finished advert on their own this many real seconds after its countdown.
  float headlessCloseAfterSeconds = 1.0f;
  std::vector<HouseAdCreative> creatives{{"BREACHLINE", "Four maps. Thirty levels each. One rifle."}};

  const std::string& adUnit(AdFormat format) const { return adUnits[static_cast<size_t>(format)]; }
  float seconds(AdFormat format) const { return advertSeconds[static_cast<size_t>(format)]; }
};

struct LoadedHouseAdSettings {
  HouseAdSettings settings;
  /// One line per field or file that could not be used (also logged).
  std::vector<std::string> problems;
};

/// The settings file inside the data folder, and its override's name inside the user folder.
inline constexpr const char* kAdSettingsFile = "settings/ads.json";
inline constexpr const char* kAdSettingsOverrideFile = "ads.json";

/// Reads the shipped settings and the user folder's override over them.
LoadedHouseAdSettings loadHouseAdSettings(const std::string& dataDir, const std::string& userDir);

}  // namespace game
