// Text: a label drawn with a Font inside its rect. Size, one of nine alignments, colour, optional
// word wrap at the rect width, optional best fit (the largest size in a range that fits the rect),
// line spacing, and one global text scale over every label (a player's text size). Lines break at
// '\n'; text is UTF-8. Depends on graphic.h and font.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

/// Text laid out in a rect: one quad per visible glyph, in the rect's coordinates.
struct TextLayout {
  struct Quad {
    Rect box;
    Rect uv;
  };
  std::vector<Quad> quads;
  std::vector<float> lineWidths;
  Rect bounds;           // the block of lines as placed (line boxes, not ink)
  float fontSize = 0.0f;  // the size used (best fit may choose a smaller one)
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  /// The font used; the game's default font when none was set.
  std::shared_ptr<const Font> font() const;
  void setFont(std::shared_ptr<const Font> f) { font_ = std::move(f); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  /// With wrap on, lines break between words to stay inside the rect width.
  void setWrap(bool on) { wrap_ = on; }
  bool bestFit() const { return bestFit_; }
  /// With best fit on, the size is the largest whole size in [minSize, maxSize] that fits the rect.
  void setBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }

  /// The global text scale, applied to every Text as it is laid out (so a change shows on the next
  /// frame): the size drawn is fontSize × scale, and a best-fit range is scaled likewise. Above 1, a
  /// label whose scaled text would leave its rect (wider, or taller once wrapped) shrinks to the
  /// largest whole size that fits, but never below its own font size; a label with no rect is not
  /// fitted. At 1 every label lays out exactly as it would without a scale. Held in [0.5, 2].
  static void setGlobalScale(float scale);
  static float globalScale() { return globalScale_; }

  /// Lays the text out in `rect` (local coordinates).
  TextLayout layout(const Rect& rect) const;
  /// Lays the text out in its own rect.
  TextLayout layout() const;
  /// The size of the text at its scaled font size on one line per '\n' (no wrap), in canvas units.
  Vec2 preferredSize() const;

  void populate(UiMeshBuilder& mesh, const UiFrame& frame) const override;

 private:
  TextLayout layoutAt(const Font& font, float size, const Rect& rect, bool wrapLines) const;
  bool fits(const Font& font, float size, const Rect& rect) const;
  float largestFitting(const Font& font, const Rect& rect, float lo, float hi) const;
  float scaledSize(const Font& font, const Rect& rect) const;

  static inline float globalScale_ = 1.0f;

  std::string text_;
  std::shared_ptr<const Font> font_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool bestFit_ = false;
  float minSize_ = 10.0f;
  float maxSize_ = 40.0f;
  float lineSpacing_ = 1.0f;
};

}  // namespace engine
