/*
 * Takes addresses from the file, or from a caller that wants one opened, only after isWebAddress
 * accepts them. loadLinkSettings starts from a default LinkSettings, so an early return or a
 * refused field leaves the built-in address in place, and note sends each problem to both the log
 * and the returned list. openWebAddress runs the test itself before it looks for a platform.
 */
#include "game/services/link_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace game {
namespace {

using nlohmann::json;

constexpr size_t kMaxAddressLength = 2048;

// `prefix` must be lower case, since only `text` is lowered. The size test comes first so that
// std::equal cannot read past a shorter text.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

/// What follows "http://" or "https://", or nothing when the scheme is neither.
std::optional<std::string_view> afterWebScheme(std::string_view address) {
  for (std::string_view scheme : {"https://", "http://"})
    if (startsWithNoCase(address, scheme)) return address.substr(scheme.size());
  return std::nullopt;
}

bool plainCharacters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed and fail the
    // test; with it, UTF-8 bytes pass.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f;
  });
}

void note(LoadedLinkSettings& out, const std::string& line) {
  engine::logWarning("LINKS: {}", line);
  out.problems.push_back(line);
}

/// Takes the field when it holds a web address; otherwise keeps the built-in one and says so.
void readAddress(const json& j, const char* key, std::string& field, const std::string& file, LoadedLinkSettings& out) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  // The type is tested first because get<std::string>() throws on a number or null.
  if (it->is_string() && isWebAddress(it->get<std::string>())) {
    field = it->get<std::string>();
    return;
  }
  note(out, file + ": \"" + key + "\" must be an http or https address; using " + field);
}

}  // namespace

bool isWebAddress(std::string_view address) {
  if (address.size() > kMaxAddressLength || !plainCharacters(address)) return false;
  const std::optional<std::string_view> rest = afterWebScheme(address);
  if (!rest) return false;
  const std::string_view host = rest->substr(0, rest->find_first_of("/?#"));
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool openWebAddress(const std::string& address) {
  if (!isWebAddress(address)) {
    engine::logWarning("LINKS: \"{}\" is not an http or https address; not opened", address);
    return false;
  }
  engine::Platform* platform = engine::Platform::instance();
  if (!platform) {
    engine::logWarning("LINKS: no platform to open {}", address);
    return false;
  }
  return platform->openURL(address);
}

LoadedLinkSettings loadLinkSettings(const std::string& dataDir) {
  LoadedLinkSettings out;
  const std::string path = (std::filesystem::path(dataDir) / kLinkSettingsFile).string();
  const engine::FileRead<std::string> file = engine::readTextFile(path);
  if (!file.ok()) {
    note(out, path + " cannot be read: it " + file.reason + "; using the built-in addresses");
    return out;
  }
  // The false turns exceptions off, so broken text comes back as a discarded value.
  const json j = json::parse(file.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    note(out, path + " is not a JSON object; using the built-in addresses");
    return out;
  }
  // Both loops use this table: a key added here is read and no longer reported as unknown.
  constexpr std::array<std::pair<const char*, std::string LinkSettings::*>, 4> kFields{{
      {"store", &LinkSettings::store},
      {"rate", &LinkSettings::rate},
      {"developer", &LinkSettings::developer},
      {"privacyPolicy", &LinkSettings::privacyPolicy},
  }};
  for (const auto& [key, member] : kFields) readAddress(j, key, out.links.*member, path, out);
  for (const auto& [key, value] : j.items())
    if (std::none_of(kFields.begin(), kFields.end(), [&](const auto& f) { return key == f.first; }))
      note(out, path + ": \"" + key + "\" is not a setting");
  return out;
}

}  // namespace game
