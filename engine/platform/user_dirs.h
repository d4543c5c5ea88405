// Where the game keeps its files for this user: the data folder (preferences, crash reports,
// analytics outbox, share sheet output) and the cache folder. On the desktop it follows the XDG base
// directories; on Android both are in the app's internal storage (SDL_AndroidGetInternalStoragePath).
// An explicit override (the app's choice, say from its command line) puts both under one folder so
// tests and bots leave nothing in the real home.
//
// Files shipped inside the package (an APK's assets are not a folder the standard library can open)
// are unpacked once per build into a real folder by unpackBundle, read through SDL_RWops, which opens
// both plain files and Android assets. Depends on the standard library and SDL2.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Reads one environment variable; empty when unset. Tests pass their own.
using EnvReader = std::function<std::string(const char* name)>;
std::string readProcessEnv(const char* name);

struct UserDirs {
  std::string data;
  std::string cache;
};

/// Resolves the folders for application `app`. `overrideDir`, when not empty, wins over the
/// platform's own (XDG on the desktop, internal storage on Android).
UserDirs resolveUserDirs(const std::string& app, const std::string& overrideDir,
                         const EnvReader& env = readProcessEnv);

/// Creates `path` and its parents when missing; false (and a log line) when that fails.
bool ensureDirectory(const std::string& path);

/// The list of a bundle's files: one path a line, relative to the bundle's root.
inline constexpr const char* kBundleListName = "asset_list.txt";

/// Whether a listed path may be unpacked: relative, with no "..", "." or empty parts and no
/// backslash, so that no list can write outside the folder it is unpacked into.
bool isSafeBundlePath(const std::string& path);

/// Copies every file named in `<sourceRoot>asset_list.txt` from `sourceRoot` (a folder with a
/// trailing slash, or "" for the package's own assets on Android) into `destDir`, then the list
/// itself, last, so a run stopped half-way unpacks again. Does nothing when `destDir` already holds
/// the same list. An unsafe or unreadable entry fails the whole unpack (false, with a log line).
bool unpackBundle(const std::string& sourceRoot, const std::string& destDir);

}  // namespace engine
