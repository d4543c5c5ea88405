#include "game/services/house_ads_settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::array<const char*, kAdFormatCount> kFormatNames{"interstitial", "appOpen", "banner", "rewarded",
                                                               "rewardedInterstitial"};

/// Applies one settings file's fields over the settings, noting each field it cannot use.
class SettingsReader {
 public:
  SettingsReader(std::string file, HouseAdSettings& out, std::vector<std::string>& problems)
      : file_(std::move(file)), out_(out), problems_(problems) {}

  void apply(const json& j) {
    for (auto& [key, value] : j.items()) applyField(key, value);
  }

  void problem(const std::string& field, const std::string& what) {
    std::string line = file_ + ": " + (field.empty() ? "" : "\"" + field + "\" ") + what;
    engine::logWarning("ADS: {}", line);
    problems_.push_back(std::move(line));
  }

 private:
  void applyField(const std::string& key, const json& value) {
    if (key == "adUnits") return perFormat(key, value, [&](size_t f, const json& v) { text(key, v, out_.adUnits[f]); });
    if (key == "advertSeconds")
      return perFormat(key, value, [&](size_t f, const json& v) { number(key, v, 0.1f, 600.0f, out_.advertSeconds[f]); });
    if (key == "interstitialMinIntervalSeconds") return number(key, value, 0.0f, 3600.0f, out_.interstitialMinIntervalSeconds);
    if (key == "loadSeconds") return number(key, value, 0.0f, 60.0f, out_.loadSeconds);
    if (key == "failureRate") return number(key, value, 0.0f, 1.0f, out_.failureRate);
    if (key == "rewardPaths") return rewardPaths(key, value);
    if (key == "headless") return headless(value);
    if (key == "creatives") return creatives(key, value);
    problem(key, "is not a setting");
  }

  template <class Apply>
  void perFormat(const std::string& key, const json& value, Apply apply) {
    if (!value.is_object()) return problem(key, "must be an object keyed by advert format");
    for (auto& [name, v] : value.items()) {
      const auto it = std::find(kFormatNames.begin(), kFormatNames.end(), name);
      if (it == kFormatNames.end()) {
        problem(key + "." + name, "is not an advert format");
        continue;
      }
      apply(static_cast<size_t>(it - kFormatNames.begin()), v);
    }
  }

  void number(const std::string& key, const json& v, float min, float max, float& out) {
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max)
      return problem(key, fmt::format("must be a number from {} to {}", min, max));
    out = v.get<float>();
  }

  void text(const std::string& key, const json& v, std::string& out) {
    if (!v.is_string() || v.get<std::string>().empty()) return problem(key, "must be a non-empty string");
    out = v.get<std::string>();
  }

  void rewardPaths(const std::string& key, const json& v) {
    std::vector<RewardPath> paths;
    for (const json& p : v.is_array() ? v : json::array()) {
      if (p == "subscribers") paths.push_back(RewardPath::Subscribers);
      else if (p == "rewardManager") paths.push_back(RewardPath::Manager);
      else return problem(key, "entries must be \"subscribers\" or \"rewardManager\"");
    }
    if (paths.empty()) return problem(key, "must be a non-empty list");
    out_.rewardPaths = std::move(paths);
  }

  void headless(const json& v) {
    if (!v.is_object()) return problem("headless", "must be an object");
    for (auto& [name, field] : v.items()) {
      const std::string key = "headless." + name;
      if (name == "closeAfterSeconds") number(key, field, 0.0f, 600.0f, out_.headlessCloseAfterSeconds);
      else if (name != "rewarded") problem(key, "is not a setting");
      else if (field == "watch") out_.headlessRewarded = HeadlessRewarded::Watch;
      else if (field == "skip") out_.headlessRewarded = HeadlessRewarded::Skip;
      else problem(key, "must be \"watch\" or \"skip\"");
    }
  }

  void creatives(const std::string& key, const json& v) {
    std::vector<HouseAdCreative> list;
    for (const json& c : v.is_array() ? v : json::array()) {
      if (!c.is_object() || !c.value("title", json()).is_string() || !c.value("body", json()).is_string())
        return problem(key, "entries must be objects with a \"title\" and a \"body\" string");
      list.push_back({c["title"].get<std::string>(), c["body"].get<std::string>()});
    }
    if (list.empty()) return problem(key, "must be a non-empty list");
    out_.creatives = std::move(list);
  }

  std::string file_;
  HouseAdSettings& out_;
  std::vector<std::string>& problems_;
};

/// The file's JSON object; empty when the file is absent (and `required` is false) or unusable.
std::optional<json> readObject(const std::string& path, bool required, SettingsReader& reader) {
  std::ifstream in(path);
  if (!in) {
    if (required) reader.problem("", "cannot be read; using the built-in settings");
    return std::nullopt;
  }
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    reader.problem("", "is not a JSON object; ignored");
    return std::nullopt;
  }
  return j;
}

void applyFile(const std::string& path, bool required, LoadedHouseAdSettings& out) {
  SettingsReader reader(path, out.settings, out.problems);
  if (auto j = readObject(path, required, reader)) reader.apply(*j);
}

}  // namespace

LoadedHouseAdSettings loadHouseAdSettings(const std::string& dataDir, const std::string& userDir) {
  namespace fs = std::filesystem;
  LoadedHouseAdSettings out;
  applyFile((fs::path(dataDir) / kAdSettingsFile).string(), true, out);
  if (!userDir.empty()) applyFile((fs::path(userDir) / kAdSettingsOverrideFile).string(), false, out);
  return out;
}

}  // namespace game
