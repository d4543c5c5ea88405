/*
 * Forwards the static calls to one shared service kept in a function-local static; until install()
 * sets it, fetch() does nothing, and a later install() replaces the service for all callers.
 */
#include "game/services/remote_config.h"

namespace game {
namespace {

std::shared_ptr<RemoteConfigService>& installed() {
  static std::shared_ptr<RemoteConfigService> service;
  return service;
}

}  // namespace

bool RemoteConfig::getBool(std::string_view key) { return installed() && installed()->getBool(key); }

void RemoteConfig::fetch() {
  if (installed()) installed()->fetchAndActivate();
}

void RemoteConfig::install(std::shared_ptr<RemoteConfigService> service) { installed() = std::move(service); }

bool FixedRemoteConfig::getBool(std::string_view key) const {
  auto it = values.find(key);
  return it != values.end() && it->second;
}

}  // namespace game
