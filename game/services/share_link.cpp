/*
 * Runs a share as a coroutine spread over two waits, then hands text, link and any written picture
 * to the sheet. A failed write only leaves the file list empty.
 */
#include "game/services/share_link.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/screenshot.h"
#include "game/services/share_picture.h"

namespace game {

void ShareLink::GameLinkShare() { startCoroutine(TakeScreenshotAndShare()); }

engine::Task ShareLink::TakeScreenshotAndShare() {
  co_await engine::WaitForEndOfFrame();
  const engine::Image picture = makeSharePicture();
  co_await engine::nextFrame();
  // Url is read after both waits, so a setUrl() made in between still counts.
  ShareContent content{.files = {}, .subject = kShareSubject, .text = kShareText, .url = Url};
  if (std::optional<std::string> file = writeSharedPicture(picture)) content.files.push_back(std::move(*file));
  // The callback captures nothing, so it does not depend on this component still being alive.
  sheet_->show(content, [](ShareResult result, const std::string& app) {
    engine::logInfo("Share result: {}, selected app: {}", shareResultName(result), app);
  });
}

std::optional<std::string> writeSharedPicture(const engine::Image& picture) {
  engine::Platform* platform = engine::Platform::instance();
  if (!platform) {
    engine::logError("SHARE: no platform, so no cache folder for the share picture");
    return std::nullopt;
  }
  // The fixed name means each share overwrites the last picture instead of adding files.
  const std::string path = (std::filesystem::path(platform->cacheDir()) / kSharedImageFile).string();
  if (!engine::writePng(picture, path)) {
    engine::logError("SHARE: the share picture could not be written to {}; sharing without it", path);
    return std::nullopt;
  }
  return path;
}

}  // namespace game
