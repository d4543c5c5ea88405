// Every test binary plays the app's part for the assets: before any test runs, the sound loader and
// the default fonts are pointed at the source tree's assets/ folder, for whichever of the two the
// binary links (its include tree shows exactly those). Depends on the engine's audio and ui, when
// linked.
#if __has_include("engine/audio/audio_clip.h")
#include "engine/audio/audio_clip.h"
#define TEST_ASSETS_AUDIO 1
#endif
#if __has_include("engine/ui/font.h")
#include "engine/ui/font.h"
#define TEST_ASSETS_FONTS 1
#endif

#include <string>

namespace {

const bool kAssetsSet = [] {
  const std::string dir = BREACHLINE_ASSET_DIR;
#ifdef TEST_ASSETS_AUDIO
  engine::AudioClip::setAssetDirectory(dir);
#endif
#ifdef TEST_ASSETS_FONTS
  engine::Font::setDefaultFiles(dir + "/fonts/DejaVuSans.ttf", dir + "/fonts/DejaVuSans-Bold.ttf");
#endif
  return true;
}();

}  // namespace
