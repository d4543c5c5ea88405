// Canvas: the root of a screen-overlay UI tree. Its rect covers the whole screen; its children are
// laid out in canvas units that the scaler turns into pixels. Several canvases draw in sort order
// (higher on top). A Canvas below another canvas is ignored; its object lays out as a plain rect.
// Depends on engine/core; registers with UiSystem while enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/mathx.h"

namespace engine {

enum class CanvasScaleMode {
  ConstantPixelSize,  // one canvas unit is `scaleFactor` pixels whatever the screen
  ScaleWithScreenSize  // units follow the reference resolution, mixed by matchWidthOrHeight
};

class Canvas : public Component {
 public:
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
  /// 0 follows the screen width, 1 the height, values between mix them (in log space).
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
  /// The pixel scale in ConstantPixelSize mode.
  void setConstantScaleFactor(float s) { constantScale_ = s; }

  /// Pixels per canvas unit on a screen of this size.
  float scaleFactorFor(Vec2 screenSize) const;
  /// Pixels per canvas unit on the current screen.
  float scaleFactor() const;
  /// The canvas rect size in canvas units on the current screen.
  Vec2 size() const;
  /// True unless an ancestor carries a Canvas too.
  bool isRootCanvas() const;

  void onEnable() override;
  void onDisable() override;

 private:
  int sortOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1920.0f, 1080.0f};
  // Landscape phones differ mostly in width (16:9 to 21:9), so by default the height decides.
  float match_ = 1.0f;
  float constantScale_ = 1.0f;
};

}  // namespace engine
