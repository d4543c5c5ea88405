/*
 * Builds the house advert settings by laying up to two JSON files over the built-in defaults. Each
 * file is read and parsed whole, then its fields are applied one at a time. A field that cannot be
 * used is logged, added to the problem list and leaves the value from the layer below in place,
 * while the other fields still count. Loading therefore returns usable settings together with a
 * list of what was turned down, and a bad file does not stop it.
 */
#include "game/services/house_ads_settings.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace game {
namespace {

using nlohmann::json;

// A name's position is used as the index into the per-format arrays, so "banner" fills slot 2 of
// both the ad units and the advert seconds. Reordering the names would send values to the wrong
// format.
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
    // An empty field name stands for the file as a whole. For a field the line reads like:
    // ads.json: "loadSeconds" must be a number from 0 to 60.
    std::string line = file_ + ": " + (field.empty() ? "" : "\"" + field + "\" ") + what;
    engine::logWarning("ADS: {}", line);
    problems_.push_back(std::move(line));
  }

 private:
  void applyField(const std::string& key, const json& value) {
    // The per-format setters share one walk over the object, and the lambda only says which array
    // slot the value goes to.
    if (key == "adUnits") return perFormat(key, value, [&](size_t f, const json& v) { text(key, v, out_.adUnits[f]); });
    if (key == "advertSeconds")
      return perFormat(key, value, [&](size_t f, const json& v) { number(key, v, 0.1, 600.0, out_.advertSeconds[f]); });
    if (key == "interstitialMinIntervalSeconds") return number(key, value, 0.0, 3600.0, out_.interstitialMinIntervalSeconds);
    if (key == "loadSeconds") return number(key, value, 0.0, 60.0, out_.loadSeconds);
    if (key == "failureRate") return number(key, value, 0.0, 1.0, out_.failureRate);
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
        // One unknown format name is noted and passed over; the formats beside it are still
        // applied.
        problem(key + "." + name, "is not an advert format");
        continue;
      }
      apply(static_cast<size_t>(it - kFormatNames.begin()), v);
    }
  }

  // The bounds are doubles, as JSON numbers are: a float 0.1 is a little above the double 0.1 and
  // would turn away a file that writes the documented minimum.
  void number(const std::string& key, const json& v, double min, double max, float& out) {
    // The type test must come first, since `get<double>` throws on a string. Both bounds are
    // allowed: for a range of 0 to 60, 60 is taken and 60.5 is refused, leaving `out` as it was.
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
    // Anything but an array is walked as an empty list and so ends at the non-empty check below.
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
    // Unlike the lists, these fields stand alone: a bad "rewarded" does not undo a good
    // "closeAfterSeconds".
    for (auto& [name, field] : v.items()) {
      const std::string key = "headless." + name;
      if (name == "closeAfterSeconds") number(key, field, 0.0, 600.0, out_.headlessCloseAfterSeconds);
      else if (name != "rewarded") problem(key, "is not a setting");
      else if (field == "watch") out_.headlessRewarded = HeadlessRewarded::Watch;
      else if (field == "skip") out_.headlessRewarded = HeadlessRewarded::Skip;
      else problem(key, "must be \"watch\" or \"skip\"");
    }
  }

  void creatives(const std::string& key, const json& v) {
    std::vector<HouseAdCreative> list;
    for (const json& c : v.is_array() ? v : json::array()) {
      // `value` throws on anything but an object, so that test comes first. A missing title or
      // body reads as null and fails the string test.
      if (!c.is_object() || !c.value("title", json()).is_string() || !c.value("body", json()).is_string())
        return problem(key, "entries must be objects with a \"title\" and a \"body\" string");
      list.push_back({c["title"].get<std::string>(), c["body"].get<std::string>()});
    }
    // An empty list must not get through: `HouseAdProvider` asserts that there is a creative and
    // divides by their number when choosing one.
    if (list.empty()) return problem(key, "must be a non-empty list");
    out_.creatives = std::move(list);
  }

  std::string file_;
  HouseAdSettings& out_;
  std::vector<std::string>& problems_;
};

/// The file's JSON object; empty when the file is absent (and `required` is false) or unusable.
std::optional<json> readObject(const std::string& path, bool required, SettingsReader& reader) {
  const engine::FileRead<std::string> file = engine::readTextFile(path);
  if (!file.ok()) {
    // Only an absent optional file passes in silence. One that exists but cannot be read is
    // reported even when it is optional.
    const bool optionalAndAbsent = !required && file.status == engine::FileReadStatus::Missing;
    if (!optionalAndAbsent)
      reader.problem("", "cannot be read: it " + file.reason + (required ? "; using the built-in settings" : "; ignored"));
    return std::nullopt;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // catches along with arrays and plain values.
  json j = json::parse(file.bytes, nullptr, false);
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
  // The data file goes first so that the user's file wins field by field. If the first sets
  // `loadSeconds` to 2 and `failureRate` to 0.1, and the second only `failureRate` to 0, the
  // result is 2 and 0. Per-format objects merge by format in the same way, but a list of creatives
  // or reward paths replaces the earlier one completely.
  applyFile((fs::path(dataDir) / kAdSettingsFile).string(), true, out);
  if (!userDir.empty()) applyFile((fs::path(userDir) / kAdSettingsOverrideFile).string(), false, out);
  return out;
}

}  // namespace game
