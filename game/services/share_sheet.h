// ShareSheet: what a phone's native share sheet offers the game — files, a subject, a text and a
// link, shown to the player, with a callback naming the result and the app the player chose.
// PlatformShareSheet shares through the engine's Platform::share. On a phone that opens the system's
// share chooser, which speaks to the player itself. On the desktop it is the local stand-in: it copies
// the text and link to the clipboard when there is a window (a headless run has no clipboard), writes
// them with the first file's path to "share_sheet.txt" in the user folder, and tells a listener the
// line to show the player. The callback runs before show() returns, on the main thread.
// Depends on engine/platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace game {

enum class ShareResult { Unknown, Shared, NotShared };

/// "Unknown", "Shared" or "NotShared": the name logged for a result.
const char* shareResultName(ShareResult result);

/// One share, as the game builds it.
struct ShareContent {
  std::vector<std::string> files;
  std::string subject;
  std::string text;
  std::string url;
};

/// The result and the name of the app the player shared with (empty when none).
using ShareResultCallback = std::function<void(ShareResult result, const std::string& app)>;

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// Offers `content` to the player; `done` (when set) learns how it ended.
  virtual void show(const ShareContent& content, ShareResultCallback done) = 0;
};

/// What the desktop stand-in tells the player, and the app names it reports.
inline constexpr const char* kShareCopiedMessage = "Link copied to the clipboard";
inline constexpr const char* kShareSavedMessage = "Link saved to share_sheet.txt";
inline constexpr const char* kShareFailedMessage = "Could not share the link";
inline constexpr const char* kClipboardApp = "Clipboard";
inline constexpr const char* kShareFileApp = "share_sheet.txt";

class PlatformShareSheet : public ShareSheet {
 public:
  using ConfirmationListener = std::function<void(const std::string& message)>;

  /// Works through the current engine's platform at each show; none there: the share fails.
  void show(const ShareContent& content, ShareResultCallback done) override;

  /// Called with the line to show the player after each share (a menu binds a label to it).
  void setConfirmationListener(ConfirmationListener listener) { listener_ = std::move(listener); }
  const std::string& lastConfirmation() const { return lastConfirmation_; }

 private:
  void confirm(std::string message);

  ConfirmationListener listener_;
  std::string lastConfirmation_;
};

}  // namespace game
