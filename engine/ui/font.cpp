/*
 * Turns a TrueType file into a glyph atlas plus metrics, and shares the result by path. A request
 * goes through load, which finds or creates a cache entry, waits for its bake and collects the
 * font once. Reading and baking touch only the new font, so they can run on a worker thread, while
 * the cache and the logging stay with the caller. The atlas is baked at one size; metrics are kept
 * for a font of size 1 and multiplied up on request.
 */
#include "engine/ui/font.h"

#include <future>
#include <unordered_map>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

// stb_truetype's functions are kept private to this file so no other module's copy can clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;
constexpr char32_t kLastCodePoint = 255;
// Printable ASCII and the printable Latin-1 supplement.
constexpr int kRangeStarts[2] = {32, 160};
constexpr int kRangeCounts[2] = {95, 96};

// The texels in this corner must still be empty after packing, or the whole bake fails.
constexpr int kWhiteBlock = 4;  // texels per side, so filtering inside it stays white

// Glyphs pack from the top, so the bottom-right corner is free; it becomes the white block.
bool reserveWhiteBlock(std::vector<unsigned char>& alpha, int size) {
  const int from = size - kWhiteBlock;
  // The first pass only checks and the second only writes, so a refusal leaves the atlas
  // unchanged.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = from; y < size; ++y)
      for (int x = from; x < size; ++x) {
        unsigned char& a = alpha[static_cast<size_t>(y) * size + x];
        if (pass == 0 && a != 0) return false;
        if (pass == 1) a = 255;
      }
  return true;
}

std::shared_ptr<Image> alphaToRgba(const std::vector<unsigned char>& alpha, int size) {
  auto img = Image::make(size, size);
  // Colour is white even where coverage is zero, so filtering at a glyph's edge fades only the
  // alpha and brings in no dark fringe.
  for (size_t i = 0; i < alpha.size(); ++i) {
    img->rgba[i * 4 + 0] = img->rgba[i * 4 + 1] = img->rgba[i * 4 + 2] = 255;
    img->rgba[i * 4 + 3] = alpha[i];
  }
  return img;
}

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> ttf;  // stb reads from it for kerning, so it lives with the font
  stbtt_fontinfo info{};
  float unitScale = 0.0f;  // font units to size-1 units
  std::vector<int> glyphIndex;  // by code point, so kerning skips the cmap search
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

/// A font being read and baked, perhaps on another thread, and its result once collected.
struct Font::Pending {
  std::shared_future<Baked> baking;
  bool collected = false;
  std::shared_ptr<const Font> font;
};

// May run on a worker thread, so it touches neither the cache nor the log: a failure travels back
// as text in `problem` for load to report.
Font::Baked Font::readAndBake(const std::string& path) {
  if (path.empty()) return {nullptr, "no font file given (the default font is set by Font::setDefaultFiles)"};
  FileRead<std::vector<uint8_t>> file = readBinaryFile(path, kAssetFileCap);
  if (!file.ok()) return {nullptr, fmt::format("cannot read font file '{}': it {}", path, file.reason)};
  // The constructor is private, which std::make_shared could not reach.
  std::shared_ptr<Font> font(new Font());
  if (file.bytes.empty() || !font->bake(std::move(file.bytes)))
    return {nullptr, fmt::format("'{}' is not a usable TrueType font", path)};
  return {std::move(font), {}};
}

std::unordered_map<std::string, Font::Pending>& Font::cache() {
  // Failures are remembered too, so a missing file is reported once rather than every frame.
  static std::unordered_map<std::string, Pending> fonts;
  return fonts;
}

// Any existing entry, even a failed one, makes this a no-op, so a path is baked at most once.
void Font::bakeAhead(const std::string& path) {
  if (path.empty() || cache().count(path)) return;
  // The cache has to hold this future: the last handle to a std::async task blocks in its
  // destructor until the task ends, so dropping it here would make the call wait.
  cache()[path].baking = std::async(std::launch::async, readAndBake, path).share();
}

void Font::finishBaking() {
  for (auto& [path, pending] : cache()) pending.baking.wait();
}

// Returns the cached font, or null again for a path that failed before. Blocks while a bake
// started ahead is still running.
std::shared_ptr<const Font> Font::load(const std::string& path) {
  auto it = cache().find(path);
  if (it == cache().end()) {
    it = cache().emplace(path, Pending{}).first;
    // Deferred means no thread is started: the bake runs inside the get() below, on the calling
    // thread.
    it->second.baking = std::async(std::launch::deferred, readAndBake, path).share();
  }
  Pending& p = it->second;
  if (!p.collected) {
    const Baked& baked = p.baking.get();
    if (!baked.font) logWarning("UI: {}", baked.problem);  // on the calling thread, once
    p.font = baked.font;
    p.collected = true;
  }
  return p.font;
}

namespace {
struct DefaultFontFiles {
  std::string regular, bold;
};
DefaultFontFiles& defaultFiles() {
  static DefaultFontFiles files;
  return files;
}
}  // namespace

std::shared_ptr<const Font> Font::defaultFont(bool bold) {
  return load(bold ? defaultFiles().bold : defaultFiles().regular);
}

void Font::setDefaultFiles(std::string regular, std::string bold) {
  defaultFiles() = {std::move(regular), std::move(bold)};
}

// Fills in metrics, glyph table, kerning indices and atlas, in that order. On false the font is
// only partly filled and must be discarded, as readAndBake does.
bool Font::bake(std::vector<unsigned char> ttf) {
  // Stored before stb sees it, because stbtt_fontinfo keeps a pointer into these bytes instead of
  // copying them.
  impl_->ttf = std::move(ttf);
  const unsigned char* data = impl_->ttf.data();
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset)) return false;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
  // This height is the divisor below, so zero or less is refused. For example, ascent 1500,
  // descent -500 and gap 200 give a unit scale of 1/2000, hence 0.75, -0.25 and a line height of
  // 1.1 at size 1.
  if (asc - desc <= 0) return false;
  impl_->unitScale = 1.0f / static_cast<float>(asc - desc);
  ascent_ = asc * impl_->unitScale;
  descent_ = desc * impl_->unitScale;
  lineHeight_ = (asc - desc + gap) * impl_->unitScale;

  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  std::vector<stbtt_packedchar> packed(kRangeCounts[0] + kRangeCounts[1]);
  stbtt_pack_range ranges[2] = {};
  for (int r = 0; r < 2; ++r) {
    ranges[r].font_size = bakeSize_;
    ranges[r].first_unicode_codepoint_in_range = kRangeStarts[r];
    ranges[r].num_chars = kRangeCounts[r];
    // Both ranges share one array: the first fills entries 0 to 94, the second starts at 95.
    ranges[r].chardata_for_range = packed.data() + (r == 0 ? 0 : kRangeCounts[0]);
  }
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows; the 2 texels of padding keep neighbouring glyphs from
  // bleeding into each other when filtered.
  if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) return false;
  const bool packedAll = stbtt_PackFontRanges(&pack, data, 0, ranges, 2) != 0;
  stbtt_PackEnd(&pack);
  if (!packedAll) return false;

  const float inv = 1.0f / kAtlasSize;
  glyphs_.assign(kLastCodePoint + 1, Glyph{});
  for (int r = 0; r < 2; ++r) {
    for (int i = 0; i < kRangeCounts[r]; ++i) {
      const stbtt_packedchar& c = ranges[r].chardata_for_range[i];
      // stb measures y downwards and Glyph wants it upwards, so the box negates and swaps the
      // offsets: yoff -40 and yoff2 10 become a box from -10 to 40. In the uv rect the larger row,
      // y1, goes to min because that is the glyph's bottom.
      glyphs_[kRangeStarts[r] + i] = Glyph{Rect{{c.x0 * inv, c.y1 * inv}, {c.x1 * inv, c.y0 * inv}},
                                           Rect{{c.xoff, -c.yoff2}, {c.xoff2, -c.yoff}}, c.xadvance};
    }
  }
  for (char32_t cp = 0; cp <= kLastCodePoint; ++cp) {
    // The control codes take the '?' glyph, which the loop above has already filled.
    if ((cp < 32) || (cp >= 127 && cp < 160)) glyphs_[cp] = glyphs_['?'];
    // Pushed once per code point from 0 up, so the position in the vector is the code point
    // itself.
    impl_->glyphIndex.push_back(stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)));
  }
  if (!reserveWhiteBlock(alpha, kAtlasSize)) return false;
  // The centre of the block: 1 - 2/1024 puts both coordinates at texel edge 1022, midway between
  // 1020 and 1024.
  whiteUv_ = Vec2(1.0f - 0.5f * kWhiteBlock * inv);
  atlas_ = alphaToRgba(alpha, kAtlasSize);
  return true;
}

const Font::Glyph& Font::glyph(char32_t codePoint) const {
  return glyphs_[codePoint <= kLastCodePoint ? codePoint : U'?'];
}

// stb answers in font units, so unitScale and size convert it: -100 units at a scale of 1/2000 and
// size 40 move the pen by -2. Pairs outside the table get no kerning.
float Font::kerning(char32_t left, char32_t right, float size) const {
  if (left > kLastCodePoint || right > kLastCodePoint) return 0.0f;
  return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyphIndex[left], impl_->glyphIndex[right]) *
         impl_->unitScale * size;
}

}  // namespace engine
