// The web addresses the game opens or shares: the store page (shared by the share button), the
// rating page, the maker's developer page and the privacy policy. Read from "settings/links.json"
// in the data folder. Only http and https addresses are taken: anything else (another scheme, no
// host, spaces or control characters) could make the system open a local file or run a handler, so
// it is logged and the built-in address stays. openWebAddress is the menu's way to open one.
// Depends on nlohmann-json, the engine log and engine/platform (opening addresses).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LinkSettings {
  std::string store = "https://play.google.com/store/apps/details?id=com.breachline.game";
  std::string rate = "https://play.google.com/store/apps/details?id=com.breachline.game&showAllReviews=true";
  std::string developer = "https://play.google.com/store/apps/developer?id=Breachline+Games";
  std::string privacyPolicy = "https://breachline.example.com/privacy-policy";
};

struct LoadedLinkSettings {
  LinkSettings links;
  /// One line per field or file that could not be used (also logged).
  std::vector<std::string> problems;
};

/// The settings file inside the data folder.
inline constexpr const char* kLinkSettingsFile = "settings/links.json";

/// Whether `address` is an http or https address with a host and nothing a shell or browser could
/// read as more than one address (no spaces, no control characters).
bool isWebAddress(std::string_view address);

/// Opens a web address in the browser or store through the current platform (headless runs only log
/// it). Anything but a web address is refused with a warning, whoever set it; false then, or when
/// there is no platform or the desktop cannot open it.
bool openWebAddress(const std::string& address);

/// Reads the shipped addresses; a missing or bad file, or a bad field, keeps the built-in ones.
LoadedLinkSettings loadLinkSettings(const std::string& dataDir);

}  // namespace game
