// Where the per-user files go: the app's override, then the XDG folders, then the home folder.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/user_dirs.h"

using namespace engine;

namespace {

// Runs one table of environments through the resolver and compares the data and cache folders it
// picks. An override is used as it stands, with the cache inside it, while the other roots get the
// app's name appended. Data and cache are resolved separately, and without a home folder the paths
// start at the current directory.
TEST(UserDirsTest, ResolvesByPrecedence) {
  struct Case {
    const char* what;
    std::string overrideDir;
    std::map<std::string, std::string> env;
    std::string data, cache;
  };
  const Case cases[] = {
      {"override wins over everything", "/tmp/u", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/a"}}, "/tmp/u",
       "/tmp/u/cache"},
      {"XDG folders", "", {{"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/a"}},
       "/x/data/game", "/x/cache/game"},
      {"relative XDG values are ignored", "", {{"XDG_DATA_HOME", "rel"}, {"XDG_CACHE_HOME", "rel"}, {"HOME", "/home/a"}},
       "/home/a/.local/share/game", "/home/a/.cache/game"},
      {"home only", "", {{"HOME", "/home/a"}}, "/home/a/.local/share/game", "/home/a/.cache/game"},
      {"nothing at all", "", {}, "./.local/share/game", "./.cache/game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The resolver reads variables through this function, so the real environment plays no part.
    // An unset variable reads as an empty string.
    const auto env = [&](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    const UserDirs dirs = resolveUserDirs("game", c.overrideDir, env);
    EXPECT_EQ(dirs.data, c.data);
    EXPECT_EQ(dirs.cache, c.cache);
  }
}

}  // namespace
