/*
 * Shares along one of two paths, chosen by whether the platform opens a chooser. With a chooser,
 * only a failure is confirmed to the player and success is reported as Unknown; otherwise the
 * outcome is known at once and is always confirmed. In both, confirm runs before the `done`
 * callback.
 */
#include "game/services/share_sheet.h"

#include "engine/core/log.h"

namespace game {
namespace {

/// The text and the link as one line, the way a messaging app receives them.
std::string sharedLine(const ShareContent& content) {
  // The separating space is added only when both parts exist, so neither a missing text nor a
  // missing link leaves a stray one.
  if (content.url.empty()) return content.text;
  return content.text.empty() ? content.url : content.text + " " + content.url;
}

}  // namespace

const char* shareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Shared: return "Shared";
    case ShareResult::NotShared: return "NotShared";
    case ShareResult::Unknown: break;
  }
  return "Unknown";
}

void PlatformShareSheet::show(const ShareContent& content, ShareResultCallback done) {
  engine::Platform* platform = engine::Platform::instance();
  const std::string line = sharedLine(content);
  const std::string image = content.files.empty() ? "" : content.files.front();
  if (platform && platform->opensShareChooser()) {  // the chooser names no app back to us
    const bool opened = platform->share(line, image);
    if (!opened) confirm(kShareFailedMessage);
    if (done) done(opened ? ShareResult::Unknown : ShareResult::NotShared, "");
    return;
  }
  // True only with a platform, which is what lets the next line use the pointer unchecked.
  const bool withClipboard = platform && !platform->headless();
  if (withClipboard) platform->setClipboardText(line);
  else engine::logInfo("SHARE: no clipboard without a window; \"{}\" goes to {} only", content.subject, kShareFileApp);
  const bool written = platform && platform->share(line, image);
  if (!platform) engine::logError("SHARE: no platform to share through");
  // Failure is tested first, so a filled clipboard alone does not count as shared.
  confirm(!written ? kShareFailedMessage : withClipboard ? kShareCopiedMessage : kShareSavedMessage);
  if (done) done(written ? ShareResult::Shared : ShareResult::NotShared, written ? (withClipboard ? kClipboardApp : kShareFileApp) : "");
}

void PlatformShareSheet::confirm(std::string message) {
  // Stored before the listener runs, so lastConfirmation() is already current inside it and works
  // without one.
  lastConfirmation_ = std::move(message);
  if (listener_) listener_(lastConfirmation_);
}

}  // namespace game
