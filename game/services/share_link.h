// ShareLink: the share button's component. GameLinkShare() starts TakeScreenshotAndShare, which at
// the end of the frame takes the game's share picture, a frame later writes it as "shared img.png"
// in the cache folder (replacing an earlier one), and offers it with the subject "Subject goes
// here", the text "Game Link" and the store address `Url` on the share sheet. The result is only
// logged ("Share result: <result>, selected app: <app>"). A picture that cannot be written is
// logged as an error and the share goes on without it, so the player still gets the link.
// Depends on engine/core, engine/platform (cache folder), engine/render (PNG writing) and the
// share sheet, picture and link settings of this folder.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "game/services/link_settings.h"
#include "game/services/share_sheet.h"

namespace game {

inline constexpr const char* kSharedImageFile = "shared img.png";
inline constexpr const char* kShareSubject = "Subject goes here";
inline constexpr const char* kShareText = "Game Link";

class ShareLink : public engine::Component {
 public:
  /// Bound to the share button.
  void GameLinkShare();

  /// The store address to share (a scene sets it from the link settings).
  void setUrl(std::string url) { Url = std::move(url); }
  const std::string& url() const { return Url; }

  /// The sheet shares go to; a desktop stand-in until a scene gives another.
  void setShareSheet(std::shared_ptr<ShareSheet> sheet) { sheet_ = std::move(sheet); }
  ShareSheet& shareSheet() const { return *sheet_; }

 private:
  engine::Task TakeScreenshotAndShare();

  std::string Url = LinkSettings{}.store;
  std::shared_ptr<ShareSheet> sheet_ = std::make_shared<PlatformShareSheet>();
};

/// Writes `picture` as PNG to "shared img.png" in the current platform's cache folder, replacing
/// any earlier file; the file's path, or nothing (and an error line) when it cannot be written.
std::optional<std::string> writeSharedPicture(const engine::Image& picture);

}  // namespace game
