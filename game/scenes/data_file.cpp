/*
 * Reads a JSON file and turns its values into checked numbers, vectors, colours and text.
 * readJsonFile gives the parsed document or nothing, and a Checker then reads fields out of it.
 * The overloads that take a parent find the member, build its path for the log and pass it to the
 * overload that takes a value, which tests type and range and returns either the value or the
 * fallback. A Checker holds only the file name for its messages, so fields can be read in any
 * order.
 */
#include "game/scenes/data_file.h"

#include <algorithm>
#include <cmath>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace game::data {

namespace {

// Keeps a large array or object from flooding a log line: text over 40 bytes keeps its first 37
// and gains three dots, 40 again.
std::string shown(const Json& value) {
  std::string s = value.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes exactly a hash and six digits in either case, so the short form "#f80" is refused.
// "#ff8000" gives (1, 0.502, 0).
std::optional<engine::Vec3> parseHexColour(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  engine::Vec3 c;
  for (int i = 0; i < 3; ++i) {
    // Pair i starts at character 1 + 2i, so green (i = 1) comes from characters 3 and 4.
    const int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return c;
}

}  // namespace

std::optional<Json> readJsonFile(const std::string& path) {
  const engine::FileRead<std::string> file = engine::readTextFile(path);
  if (!file.ok()) {
    engine::logWarning("DATA: {}: cannot read the file: it {}", path, file.reason);
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which must be tested
  // before use. Comments in the data files are accepted.
  Json j = Json::parse(file.bytes, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded()) {
    engine::logWarning("DATA: {}: not valid JSON", path);
    return std::nullopt;
  }
  return j;
}

std::string fieldName(std::string_view prefix, std::string_view key) {
  return prefix.empty() ? std::string(key) : std::string(prefix) + "." + std::string(key);
}

std::string fieldName(std::string_view field, size_t index) {
  return std::string(field) + "[" + std::to_string(index) + "]";
}

void Checker::problem(std::string_view field, std::string_view what) const {
  engine::logWarning("DATA: {}: {}: {}", file_, field, what);
}

// A parent that is not an object counts as lacking the key. The pointer leads into `parent`, so it
// must not outlive it. A member written as null is still found, and the value checks then log it.
const Json* Checker::member(const Json& parent, std::string_view prefix, std::string_view key, bool required) const {
  if (parent.is_object()) {
    auto it = parent.find(key);
    if (it != parent.end()) return &*it;
  }
  if (required) problem(fieldName(prefix, key), "missing");
  return nullptr;
}

// 3.0 is refused, since the parser stores it as a float. The range is tested as long long before
// narrowing, so 4294967297 is rejected instead of wrapping to 1.
int Checker::whole(const Json& value, const std::string& field, int min, int max, int fallback) const {
  if (value.is_number_integer() && value.get<long long>() >= min && value.get<long long>() <= max)
    return value.get<int>();
  problem(field, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                     shown(value) + "; using " + std::to_string(fallback));
  return fallback;
}

// Integers pass too, and both bounds are inclusive. The test runs on the double, before narrowing.
float Checker::number(const Json& value, const std::string& field, float min, float max, float fallback) const {
  if (value.is_number() && std::isfinite(value.get<double>())) {
    const double v = value.get<double>();
    if (v >= min && v <= max) return static_cast<float>(v);
  }
  problem(field, fmt::format("expected a number from {} to {}, got {}; using {}", min, max, shown(value), fallback));
  return fallback;
}

engine::Vec3 Checker::vec3(const Json& value, const std::string& field, engine::Vec3 fallback, float limit) const {
  const bool shaped = value.is_array() && value.size() == 3 &&
                      std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
  // The elements are known to be numbers by now; get<float> on a string would throw. One component
  // beyond the limit drops the whole vector: with limit 1000, [0, 1001, 0] reads as the fallback.
  if (shaped) {
    engine::Vec3 v{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    if (std::abs(v.x) <= limit && std::abs(v.y) <= limit && std::abs(v.z) <= limit) return v;
  }
  problem(field, fmt::format("expected three numbers within ±{}, got {}; using [{}, {}, {}]", limit, shown(value),
                             fallback.x, fallback.y, fallback.z));
  return fallback;
}

engine::Vec3 Checker::colour(const Json& value, const std::string& field, engine::Vec3 fallback) const {
  if (value.is_string())
    if (auto c = parseHexColour(value.get<std::string>())) return *c;
  problem(field, "expected a colour \"#rrggbb\", got " + shown(value));
  return fallback;
}

// An empty string counts as text and is returned as it is.
std::string Checker::text(const Json& value, const std::string& field, std::string fallback) const {
  if (value.is_string()) return value.get<std::string>();
  problem(field, "expected text, got " + shown(value) + "; using \"" + fallback + "\"");
  return fallback;
}

// The fallback is returned without being held to min and max, so a caller may pass one outside the
// range to mark an absent field.
int Checker::whole(const Json& parent, std::string_view prefix, std::string_view key, int min, int max,
                   int fallback) const {
  const Json* v = member(parent, prefix, key);
  return v ? whole(*v, fieldName(prefix, key), min, max, fallback) : fallback;
}

float Checker::number(const Json& parent, std::string_view prefix, std::string_view key, float min, float max,
                      float fallback) const {
  const Json* v = member(parent, prefix, key);
  return v ? number(*v, fieldName(prefix, key), min, max, fallback) : fallback;
}

engine::Vec3 Checker::vec3(const Json& parent, std::string_view prefix, std::string_view key, engine::Vec3 fallback,
                           float limit) const {
  const Json* v = member(parent, prefix, key);
  return v ? vec3(*v, fieldName(prefix, key), fallback, limit) : fallback;
}

engine::Vec3 Checker::colour(const Json& parent, std::string_view prefix, std::string_view key,
                             engine::Vec3 fallback) const {
  const Json* v = member(parent, prefix, key);
  return v ? colour(*v, fieldName(prefix, key), fallback) : fallback;
}

}  // namespace game::data
