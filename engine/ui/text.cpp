/*
 * Lays out UTF-8 text as glyph quads and emits them into a UI mesh. A layout first picks a size
 * (best fit, or the font size under the global scale), then layoutAt decodes the string, breaks it
 * into lines and places each glyph from an aligned pen position. The size searches call layoutAt
 * again for each candidate and test its bounds, so measuring and drawing share the same rules.
 * Nothing is cached between calls.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// UTF-8 to code points; a malformed sequence (with its stray continuation bytes) becomes one
// replacement character.
std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the lead byte's high bits; -1 marks a byte that
    // cannot start a sequence.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    bool ok = extra >= 0 && i + extra < s.size();
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For C3 A9, 0xC3 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra > 0 ? (b & (0x3F >> extra)) : b;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = isContinuation(c);
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok) {
      out.push_back(cp);
      i += extra + 1;
      continue;
    }
    out.push_back(kReplacement);
    for (++i; i < s.size() && isContinuation(static_cast<unsigned char>(s[i])); ++i) {
    }
  }
  return out;
}

struct LineRange {
  size_t begin;
  size_t end;
};

class Measure {
 public:
  // Glyph metrics are stored at the bake size, so k_ rescales them: a font baked at 32 and drawn
  // at 16 gives 0.5. Kerning is asked for at the final size and must not be scaled again.
  Measure(const Font& font, float size) : font_(font), size_(size), k_(size / font.bakeSize()) {}
  /// Pen advance of `cp` following `prev` (0 at the start of a line).
  float advance(char32_t cp, char32_t prev) const {
    return font_.glyph(cp).advance * k_ + (prev ? font_.kerning(prev, cp, size_) : 0.0f);
  }
  float width(const std::u32string& s, LineRange r) const {
    float w = 0.0f;
    for (size_t i = r.begin; i < r.end; ++i) w += advance(s[i], i > r.begin ? s[i - 1] : 0);
    return w;
  }
  float scale() const { return k_; }

 private:
  const Font& font_;
  float size_;
  float k_;
};

// Greedy word wrap of one paragraph: each line takes as many words as fit; a word wider than
// the line gets a line of its own. The space a line breaks at is dropped.
void wrapParagraph(const std::u32string& s, LineRange para, const Measure& m, float maxWidth,
                   std::vector<LineRange>& lines) {
  // With unit advances and maxWidth 5, "aa bb cc" passes the limit at the first c (width 7); the
  // line becomes "aa bb" and the next starts at that c, measured again from zero. A space never
  // triggers a break itself, so it may hang over the edge. Each break moves start past a space, so
  // the loop ends.
  size_t start = para.begin;
  while (true) {
    float width = 0.0f;
    size_t lastSpace = std::u32string::npos;
    size_t i = start;
    for (; i < para.end; ++i) {
      width += m.advance(s[i], i > start ? s[i - 1] : 0);
      if (s[i] == U' ') lastSpace = i;
      else if (width > maxWidth && lastSpace != std::u32string::npos) break;
    }
    if (i == para.end) {
      lines.push_back({start, para.end});
      return;
    }
    lines.push_back({start, lastSpace});
    start = lastSpace + 1;
  }
}

std::vector<LineRange> breakLines(const std::u32string& s, const Measure& m, bool wrap, float maxWidth) {
  std::vector<LineRange> lines;
  size_t begin = 0;
  while (true) {
    // Without a further '\n', find returns npos and min turns it into the end of the string. Empty
    // text still gives one empty line, and a trailing '\n' adds one; layoutAt relies on there
    // being at least one line.
    const size_t end = std::min(s.find(U'\n', begin), s.size());
    if (wrap) wrapParagraph(s, {begin, end}, m, maxWidth, lines);
    else lines.push_back({begin, end});
    if (end == s.size()) return lines;
    begin = end + 1;
  }
}

float alignedX(TextAnchor a, const Rect& rect, float width) {
  // TextAnchor is declared row by row, three to a row, so the remainder is the column and the
  // quotient in alignedTop is the row: MiddleRight is 5, column 2, row 1. Reordering the enum
  // would break both.
  switch (static_cast<int>(a) % 3) {
    case 0: return rect.min.x;
    case 1: return rect.centre().x - width * 0.5f;
    default: return rect.max.x - width;
  }
}

float alignedTop(TextAnchor a, const Rect& rect, float height) {
  switch (static_cast<int>(a) / 3) {
    case 0: return rect.max.y;
    case 1: return rect.centre().y + height * 0.5f;
    default: return rect.min.y + height;
  }
}

}  // namespace

std::shared_ptr<const Font> Text::font() const { return font_ ? font_ : Font::defaultFont(); }

void Text::setBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  minSize_ = std::min(minSize, maxSize);
  maxSize_ = std::max(minSize, maxSize);
}

void Text::setGlobalScale(float scale) {
  // std::clamp would let a NaN through, so a non-finite scale becomes 1 first.
  globalScale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
}

TextLayout Text::layout(const Rect& rect) const {
  const std::shared_ptr<const Font> f = font();
  if (!f) return {};
  const float size = bestFit_ ? largestFitting(*f, rect, minSize_ * globalScale_, maxSize_ * globalScale_)
                              : scaledSize(*f, rect);
  return layoutAt(*f, size, rect, wrap_);
}

TextLayout Text::layout() const {
  if (const RectTransform* rt = getComponent<RectTransform>()) return layout(rt->rect());
  return layout(Rect{});
}

Vec2 Text::preferredSize() const {
  const std::shared_ptr<const Font> f = font();
  if (!f) return Vec2(0.0f);
  // The empty rect shifts only the position of the block; with wrapping off, its size does not
  // depend on the rect. The best-fit range is not consulted.
  return layoutAt(*f, fontSize_ * globalScale_, Rect{}, false).bounds.size();
}

TextLayout Text::layoutAt(const Font& font, float size, const Rect& rect, bool wrapLines) const {
  TextLayout out;
  out.fontSize = size;
  const std::u32string s = decodeUtf8(text_);
  const Measure m(font, size);
  const std::vector<LineRange> lines = breakLines(s, m, wrapLines, rect.width());
  const float step = font.lineHeight(size) * lineSpacing_;
  // The last line adds its own ascent and descent instead of a full step. Descent counts as
  // negative: three lines with step 20, ascent 12 and descent -4 take 40 + 16 = 56.
  const float blockHeight = step * static_cast<float>(lines.size() - 1) + (font.ascent(size) - font.descent(size));
  const float top = alignedTop(alignment_, rect, blockHeight);
  // The x range starts inside out so that the first line sets both ends.
  out.bounds = Rect{{std::numeric_limits<float>::max(), top - blockHeight}, {std::numeric_limits<float>::lowest(), top}};
  for (size_t li = 0; li < lines.size(); ++li) {
    const float width = m.width(s, lines[li]);
    out.lineWidths.push_back(width);
    float pen = alignedX(alignment_, rect, width);
    out.bounds.min.x = std::min(out.bounds.min.x, pen);
    out.bounds.max.x = std::max(out.bounds.max.x, pen + width);
    const float baseline = top - font.ascent(size) - step * static_cast<float>(li);
    for (size_t i = lines[li].begin; i < lines[li].end; ++i) {
      const char32_t prev = i > lines[li].begin ? s[i - 1] : 0;
      // Kerning and advance must add up as in Measure::advance, or the glyphs would drift from the
      // width used for alignment and wrapping.
      if (prev) pen += font.kerning(prev, s[i], size);
      const Font::Glyph& g = font.glyph(s[i]);
      // Glyphs with no area, such as a space, get no quad but still move the pen.
      if (g.box.width() > 0.0f && g.box.height() > 0.0f) {
        const Vec2 origin{pen, baseline};
        out.quads.push_back({Rect{origin + g.box.min * m.scale(), origin + g.box.max * m.scale()}, g.uv});
      }
      pen += g.advance * m.scale();
    }
  }
  return out;
}

bool Text::fits(const Font& font, float size, const Rect& rect) const {
  const Rect b = layoutAt(font, size, rect, wrap_).bounds;
  // The small slack keeps rounding error from rejecting text that exactly fills the rect.
  return b.width() <= rect.width() + 1e-3f && b.height() <= rect.height() + 1e-3f;
}

// Binary search over whole sizes, assuming that if one size fits, smaller ones do too. A range of
// 12.5..50 searches 13..50; if it holds no whole size, or the smallest does not fit, the result is
// lo itself, 12.5.
float Text::largestFitting(const Font& font, const Rect& rect, float lo, float hi) const {
  // Sizes are whole numbers, as an editor would offer; search for the largest that fits.
  int low = static_cast<int>(std::ceil(lo));
  int high = static_cast<int>(std::floor(hi));
  if (high < low || !fits(font, static_cast<float>(low), rect)) return lo;
  while (low < high) {
    // Rounds up so the range always shrinks: with low 20 and high 21, rounding down would pick 20
    // again and never finish.
    const int mid = low + (high - low + 1) / 2;
    if (fits(font, static_cast<float>(mid), rect)) low = mid;
    else high = mid - 1;
  }
  return static_cast<float>(low);
}

float Text::scaledSize(const Font& font, const Rect& rect) const {
  const float scaled = fontSize_ * globalScale_;
  if (globalScale_ <= 1.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return scaled;
  // Tested before searching so that a fractional size survives when it fits: 15 at scale 1.5 stays
  // 22.5 instead of dropping to 22.
  if (fits(font, scaled, rect)) return scaled;
  return largestFitting(font, rect, fontSize_, scaled);
}

void Text::populate(UiMeshBuilder& mesh, const UiFrame& frame) const {
  const std::shared_ptr<const Font> f = font();
  if (!f) return;
  mesh.setTexture(f->atlas());
  const Vec4 color = drawColor();
  for (const TextLayout::Quad& q : layout(frame.rect).quads) mesh.addQuad(frame, q.box, q.uv, color);
}

}  // namespace engine
