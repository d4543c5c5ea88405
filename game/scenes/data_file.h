// Reading the game's JSON data files (level tables, map layouts) with checks. Every problem is
// logged as "DATA: <file>: <field>: <problem>" and the reader hands back the caller's fallback, so
// bad data warns and the game carries on with safe values. Absent optional fields read their
// fallback without a word. Depends on nlohmann-json, engine/core (file reader, log, math).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/mathx.h"

namespace game::data {

using Json = nlohmann::json;

/// The parsed file, or empty (logged) when it cannot be read (missing, not a file, a read error,
/// over the engine's 1 MB cap for text files) or is not JSON.
std::optional<Json> readJsonFile(const std::string& path);

/// The checks of one file. Field names are paths such as "props[3].size".
class Checker {
 public:
  explicit Checker(std::string file) : file_(std::move(file)) {}

  void problem(std::string_view field, std::string_view what) const;

  /// `key` of `parent` (an object); logged as missing when `required` and absent.
  const Json* member(const Json& parent, std::string_view prefix, std::string_view key, bool required = false) const;

  /// A whole number in [min, max], else `fallback` (logged).
  int whole(const Json& value, const std::string& field, int min, int max, int fallback) const;
  /// A number in [min, max], else `fallback` (logged).
  float number(const Json& value, const std::string& field, float min, float max, float fallback) const;
  /// Three numbers, each within ±limit.
  engine::Vec3 vec3(const Json& value, const std::string& field, engine::Vec3 fallback, float limit = 1000.0f) const;
  /// A colour written "#rrggbb".
  engine::Vec3 colour(const Json& value, const std::string& field, engine::Vec3 fallback) const;
  std::string text(const Json& value, const std::string& field, std::string fallback) const;

  // The same for an optional member: absent reads the fallback quietly.
  int whole(const Json& parent, std::string_view prefix, std::string_view key, int min, int max, int fallback) const;
  float number(const Json& parent, std::string_view prefix, std::string_view key, float min, float max,
               float fallback) const;
  engine::Vec3 vec3(const Json& parent, std::string_view prefix, std::string_view key, engine::Vec3 fallback,
                    float limit = 1000.0f) const;
  engine::Vec3 colour(const Json& parent, std::string_view prefix, std::string_view key, engine::Vec3 fallback) const;

 private:
  std::string file_;
};

/// "prefix.key", or "key" when the prefix is empty.
std::string fieldName(std::string_view prefix, std::string_view key);
/// "field[index]".
std::string fieldName(std::string_view field, size_t index);

}  // namespace game::data
