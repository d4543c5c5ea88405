/*
 * Picks the per-user data and cache folders and copies packaged files into a real folder.
 * resolveUserDirs only works out paths, and ensureDirectory is what creates them. unpackBundle
 * reads the bundle's list through SDL, copies the entries one by one and writes the list last, so
 * the list's presence in the target marks a finished copy.
 */
#include "engine/platform/user_dirs.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

// A variable set to nothing and one not set at all both read as empty, and callers treat them
// alike.
std::string readProcessEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

namespace {

#ifdef __ANDROID__

// Neither the app name nor the environment matters here; with no storage path from SDL the working
// folder is used.
UserDirs platformUserDirs(const std::string&, const EnvReader&) {
  const char* internal = SDL_AndroidGetInternalStoragePath();
  if (!internal) {
    logError("PLATFORM: no internal storage folder: {}", SDL_GetError());
    return {".", "./cache"};
  }
  return {internal, (fs::path(internal) / "cache").string()};
}

#else

fs::path homeDir(const EnvReader& env) {
  const std::string home = env("HOME");
  // No home at all: keep the files beside the working folder.
  return home.empty() ? fs::path(".") : fs::path(home);
}

UserDirs platformUserDirs(const std::string& app, const EnvReader& env) {
  const fs::path home = homeDir(env);
  std::string dataBase = env("XDG_DATA_HOME");
  std::string cacheBase = env("XDG_CACHE_HOME");
  // XDG says relative values are invalid and must be ignored.
  if (dataBase.empty() || fs::path(dataBase).is_relative()) dataBase = (home / ".local/share").string();
  if (cacheBase.empty() || fs::path(cacheBase).is_relative()) cacheBase = (home / ".cache").string();
  // With HOME=/home/u, no XDG variables and the app "game", this gives /home/u/.local/share/game
  // and /home/u/.cache/game.
  return {(fs::path(dataBase) / app).string(), (fs::path(cacheBase) / app).string()};
}

#endif

/// The whole of a file opened through SDL (a plain file, or an Android asset); nullopt when unreadable.
std::optional<std::string> readThroughSdl(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string bytes;
  char chunk[16384];
  size_t got = 0;
  while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
  SDL_RWclose(rw);
  return bytes;
}

std::optional<std::string> readPlainFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // An empty file still yields an empty string, not nullopt: only a failed open counts as missing.
  s << in.rdbuf();
  return s.str();
}

/// Writes beside the target and renames, so a half-written file never stands under the real name.
bool writeWhole(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  // The error is not looked at here: without the folder the stream below fails to open, and that
  // returns false.
  fs::create_directories(path.parent_path(), ec);
  const fs::path part = path.string() + ".part";
  {
    // The inner block destroys the stream, and so closes the file, before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(part, path, ec);
  return !ec;
}

std::vector<std::string> listedPaths(const std::string& list) {
  std::vector<std::string> paths;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    // Lists with Windows line ends work too: "a.png\r\n\r\nb.png" gives a.png and b.png, the blank
    // line being skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(line);
  }
  return paths;
}

bool unpackOne(const std::string& sourceRoot, const fs::path& dest, const std::string& entry) {
  if (!isSafeBundlePath(entry)) {
    logError("PLATFORM: bundle entry \"{}\" refused: not a plain relative path", entry);
    return false;
  }
  const std::optional<std::string> bytes = readThroughSdl(sourceRoot + entry);
  if (!bytes) {
    logError("PLATFORM: bundle entry {} cannot be read: {}", entry, SDL_GetError());
    return false;
  }
  if (!writeWhole(dest / entry, *bytes)) {
    logError("PLATFORM: bundle entry {} cannot be written to {}", entry, dest.string());
    return false;
  }
  return true;
}

}  // namespace

UserDirs resolveUserDirs(const std::string& app, const std::string& overrideDir, const EnvReader& env) {
  // The app name is not appended to an override: "/tmp/t" gives /tmp/t and /tmp/t/cache.
  if (!overrideDir.empty()) return {overrideDir, (fs::path(overrideDir) / "cache").string()};
  return platformUserDirs(app, env);
}

bool ensureDirectory(const std::string& path) {
  std::error_code ec;
  // A folder that already exists sets no error, so repeated calls succeed.
  fs::create_directories(path, ec);
  if (ec) {
    logError("PLATFORM: cannot create folder {}: {}", path, ec.message());
    return false;
  }
  return true;
}

bool isSafeBundlePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::istringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "." || part == "..") return false;
  // getline yields no final empty part for "a/b/", so the loop accepts it and the trailing slash
  // needs its own test; "a//b" is already caught inside the loop.
  return path.back() != '/';
}

bool unpackBundle(const std::string& sourceRoot, const std::string& destDir) {
  const std::optional<std::string> list = readThroughSdl(sourceRoot + kBundleListName);
  if (!list) {
    logError("PLATFORM: no bundle list at {}{}: {}", sourceRoot, kBundleListName, SDL_GetError());
    return false;
  }
  const fs::path dest(destDir);
  // A missing copy reads as nullopt, which never equals the list just read, so a first run goes on
  // to unpack.
  if (readPlainFile(dest / kBundleListName) == list) return true;  // this build's files are there
  // The first failure stops the run. Files copied so far stay, but without the new list beside
  // them the next run starts over and replaces them.
  for (const std::string& entry : listedPaths(*list))
    if (!unpackOne(sourceRoot, dest, entry)) return false;
  if (!writeWhole(dest / kBundleListName, *list)) {
    logError("PLATFORM: bundle list cannot be written to {}", destDir);
    return false;
  }
  logInfo("PLATFORM: unpacked the bundle into {}", destDir);
  return true;
}

}  // namespace engine
