// Font: a TrueType font read with stb_truetype, its glyphs (Latin-1) baked once into an alpha atlas
// Image (white, coverage in alpha) that text quads sample. Metrics scale to any size; the atlas is
// baked at one size and scaled when drawn; a small opaque white block in its corner lets plain
// colour share the text's batches. A font can be baked ahead on a thread of its own while start-up
// goes on. Depends on engine/core (Image, log, file reader).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/image.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Font {
 public:
  struct Glyph {
    Rect uv;        // atlas texture coordinates: min = bottom-left of the glyph box, max = top-right
    Rect box;       // glyph box at the bake size, relative to the pen on the baseline, y up
    float advance;  // pen advance at the bake size
  };

  /// Reads and bakes the font at `path`; a font already loaded from there is shared. Logs and
  /// returns null when the file is missing or not a font.
  static std::shared_ptr<const Font> load(const std::string& path);
  /// The font of texts that name none (or its bold face): the files given to setDefaultFiles.
  /// Null (logged once) until the app gives them.
  static std::shared_ptr<const Font> defaultFont(bool bold = false);
  /// Where the default regular and bold faces are read from; the app chooses its fonts.
  static void setDefaultFiles(std::string regular, std::string bold);
  /// Starts reading and baking the font at `path` on a thread of its own (a few milliseconds a
  /// face), so that start-up work can go on beside it; the first load of it waits for the bake.
  static void bakeAhead(const std::string& path);
  /// Waits for every bake started ahead. Call it before the process forks or ends, so no bake
  /// thread is left running.
  static void finishBaking();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::shared_ptr<const Image>& atlas() const { return atlas_; }
  /// The size the glyph boxes and advances are given at.
  float bakeSize() const { return bakeSize_; }
  /// Metrics at a font size (the size is the height from the lowest descender to the highest
  /// ascender).
  float ascent(float size) const { return ascent_ * size; }
  float descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float lineHeight(float size) const { return lineHeight_ * size; }
  /// The glyph of a code point, or of '?' when the font has none baked for it.
  const Glyph& glyph(char32_t codePoint) const;
  /// Extra pen advance between two code points at a font size (usually negative or zero).
  float kerning(char32_t left, char32_t right, float size) const;
  /// Texture coordinates of an opaque white block kept free in the atlas (for plain colour).
  Vec2 whiteUv() const { return whiteUv_; }

 private:
  struct Impl;
  struct Pending;
  struct Baked {
    std::shared_ptr<const Font> font;
    std::string problem;  // why there is no font, logged by the thread that loads it
  };
  Font();
  bool bake(std::vector<unsigned char> ttf);
  static Baked readAndBake(const std::string& path);
  static std::unordered_map<std::string, Pending>& cache();  // main thread only

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<const Image> atlas_;
  std::vector<Glyph> glyphs_;  // indexed by code point, 0 .. kLastCodePoint
  float bakeSize_ = 64.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineHeight_ = 0.0f;
  Vec2 whiteUv_{0.0f};
};

}  // namespace engine
