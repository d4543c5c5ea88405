// The packed assets round the trip the phone makes: scripts/android_assets.sh packs them, the
// platform layer unpacks them (through SDL_RWops, as it reads an APK's assets) into a real folder,
// once per build, refusing any list entry that would write outside that folder.
#include <gtest/gtest.h>

#include "engine/platform/user_dirs.h"
#include "packaging/packaging_support.h"

namespace {

namespace fs = std::filesystem;

// Only the source argument of unpackBundle goes through this; the destination is passed without a
// trailing slash.
std::string withSlash(const fs::path& p) { return p.string() + "/"; }

// ASSERT_EQ needs a function returning void, and on failure it leaves only this helper, so the
// calling test carries on to its own checks.
void pack(const fs::path& dest) {
  const packaging::CommandResult r = packaging::runCommand(
      "bash " + packaging::quoted(packaging::sourceRoot() / "scripts/android_assets.sh") + " " + packaging::quoted(dest));
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST(PackagingBundle, PackedFilesUnpackWhole) {
  packaging::ScratchDir packed("packed"), unpacked("unpacked");
  pack(packed.path());
  ASSERT_TRUE(engine::unpackBundle(withSlash(packed.path()), unpacked.path().string()));
  std::istringstream list(packaging::readText(packed.path() / engine::kBundleListName));
  int files = 0;
  // Entries are compared with the source tree, not the packed folder, so one comparison covers
  // both the packing and the unpacking.
  for (std::string entry; std::getline(list, entry); ++files)
    EXPECT_EQ(packaging::readText(unpacked.path() / entry), packaging::readText(packaging::sourceRoot() / entry)) << entry;
  // An empty list would skip the loop and pass without comparing anything.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(fs::exists(unpacked.path() / "data/maps/shipyard.nav"));
  EXPECT_FALSE(fs::exists(unpacked.path() / "data/README.md"));  // notes stay behind
}

TEST(PackagingBundle, UnpacksOncePerList) {
  packaging::ScratchDir packed("packed"), unpacked("unpacked");
  packaging::writeText(packed.path() / "a/one.txt", "first");
  packaging::writeText(packed.path() / engine::kBundleListName, "a/one.txt\n");
  ASSERT_TRUE(engine::unpackBundle(withSlash(packed.path()), unpacked.path().string()));
  packaging::writeText(packed.path() / "a/one.txt", "second");
  ASSERT_TRUE(engine::unpackBundle(withSlash(packed.path()), unpacked.path().string()));
  // The packed file changed but its list did not, so the old text shows that the list alone
  // decides whether to unpack.
  EXPECT_EQ(packaging::readText(unpacked.path() / "a/one.txt"), "first") << "the same list unpacked again";

  // A new build's list (here one file more), or a list never written because the last unpack
  // stopped half-way, unpacks again.
  packaging::writeText(packed.path() / "b.txt", "new");
  // One added line makes the whole list count as new: a/one.txt is copied again too and now reads
  // "second", though its own entry is the same.
  packaging::writeText(packed.path() / engine::kBundleListName, "a/one.txt\nb.txt\n");
  ASSERT_TRUE(engine::unpackBundle(withSlash(packed.path()), unpacked.path().string()));
  EXPECT_EQ(packaging::readText(unpacked.path() / "a/one.txt"), "second");
  // The packed list stays as it was, so only the absence of the destination's copy can trigger
  // this unpack.
  fs::remove(unpacked.path() / engine::kBundleListName);
  packaging::writeText(packed.path() / "b.txt", "newer");
  ASSERT_TRUE(engine::unpackBundle(withSlash(packed.path()), unpacked.path().string()));
  EXPECT_EQ(packaging::readText(unpacked.path() / "b.txt"), "newer");
}

TEST(PackagingBundle, UnsafeOrMissingEntriesFailTheUnpack) {
  // Dots inside a name are accepted. Parent steps, a leading slash, empty or "." segments,
  // backslashes and a trailing slash are refused.
  const struct {
    const char* entry;
    bool safe;
  } kEntries[] = {
      {"data/levels.json", true}, {"a.b/c_d-e.wav", true}, {"../escape.txt", false}, {"data/../../escape.txt", false},
      {"/etc/escape", false},     {"data//x", false},      {"./x", false},           {"data\\x", false},
      {"data/", false},
  };
  for (const auto& e : kEntries) EXPECT_EQ(engine::isSafeBundlePath(e.entry), e.safe) << e.entry;

  packaging::ScratchDir packed("packed"), unpacked("unpacked");
  packaging::writeText(packed.path() / "ok.txt", "ok");
  packaging::writeText(packed.path() / engine::kBundleListName, "ok.txt\n../escape.txt\n");
  // The destination sits one level down, so "../escape.txt" would land in the scratch folder
  // itself, where the next check looks for it.
  EXPECT_FALSE(engine::unpackBundle(withSlash(packed.path()), (unpacked.path() / "in").string()));
  EXPECT_FALSE(fs::exists(unpacked.path() / "escape.txt"));
  // The list in the destination marks a finished unpack, so leaving one after a failure would make
  // the next start skip the work.
  EXPECT_FALSE(fs::exists(unpacked.path() / "in" / engine::kBundleListName)) << "a failed unpack counted as done";

  // Here both entries pass the path check, and the failure comes from a listed file that was never
  // packed.
  packaging::writeText(packed.path() / engine::kBundleListName, "ok.txt\nmissing.txt\n");
  EXPECT_FALSE(engine::unpackBundle(withSlash(packed.path()), unpacked.path().string()));
  EXPECT_FALSE(fs::exists(unpacked.path() / engine::kBundleListName));
  EXPECT_FALSE(engine::unpackBundle(withSlash(unpacked.path() / "nothing"), unpacked.path().string())) << "no list";
}

}  // namespace
