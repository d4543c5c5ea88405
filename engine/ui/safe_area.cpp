/*
 * Parses edge insets from text, applies them to a screen or to a smaller area, and tells a
 * SafeArea component which part of the screen its children may use. Insets stay in their written
 * form, pixels or fraction, until a screen size is known, so one setting serves different screens.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kMaxInsetPixels = 4096.0f;
constexpr float kMaxInsetFraction = 0.5f;  // an edge may take less than half the screen

// The decimal point alone picks the unit: "12" is 12 pixels, "0.05" is a fraction, and "12.0" is
// refused as a fraction of 0.5 or more.
std::optional<InsetLength> parseInset(std::string_view word) {
  const bool fraction = word.find('.') != std::string_view::npos;
  float v = 0.0f;
  // from_chars ignores the locale and skips no leading spaces, and the end check refuses trailing
  // characters, so " 5" and "5px" both fail.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::fixed);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v) || v < 0.0f)
    return std::nullopt;
  if (fraction ? v >= kMaxInsetFraction : (v > kMaxInsetPixels || v != std::floor(v))) return std::nullopt;
  return InsetLength{v, fraction};
}

float pixels(const InsetLength& inset, float side) { return inset.fraction ? inset.value * side : inset.value; }

// The two insets of one axis, scaled back when together they would leave less than a pixel.
Vec2 fitPair(float low, float high, float side) {
  // On a side of 100, insets of 80 and 60 exceed the room of 99, so both are scaled by 99/140 to
  // about 56.6 and 42.4, keeping their ratio and leaving one pixel.
  const float room = std::max(0.0f, side - 1.0f);
  const float sum = low + high;
  if (sum <= room || sum <= 0.0f) return {low, high};
  return Vec2(low, high) * (room / sum);
}

}  // namespace

Rect SafeAreaInsets::resolve(Vec2 screen) const { return shrink(Rect{Vec2(0.0f), screen}, screen); }

// Fractions are measured against the whole screen, but the fit is against the area's own width and
// height, which may be smaller.
Rect SafeAreaInsets::shrink(const Rect& area, Vec2 screen) const {
  const Vec2 x = fitPair(pixels(left, screen.x), pixels(right, screen.x), area.width());
  const Vec2 y = fitPair(pixels(bottom, screen.y), pixels(top, screen.y), area.height());
  return Rect{{area.min.x + x.x, area.min.y + y.x}, {area.max.x - x.y, area.max.y - y.y}};
}

std::optional<SafeAreaInsets> parseSafeAreaInsets(std::string_view text) {
  InsetLength edges[4];
  for (int i = 0; i < 4; ++i) {
    const size_t comma = text.find(',');
    // The first three values need a comma after them and the fourth must have none, so both
    // "1,2,3" and "1,2,3,4,5" are refused.
    if ((comma == std::string_view::npos) != (i == 3)) return std::nullopt;
    auto edge = parseInset(text.substr(0, comma));
    if (!edge) return std::nullopt;
    edges[i] = *edge;
    text.remove_prefix(i == 3 ? text.size() : comma + 1);
  }
  // Text order and member order agree here (left, top, right, bottom); reordering the struct's
  // members would silently swap edges.
  return SafeAreaInsets{edges[0], edges[1], edges[2], edges[3]};
}

// Without a UiSystem there is no instance to ask, so the static calculation from the engine
// answers and the reserved-strip setting plays no part.
Rect SafeArea::screenArea() const {
  const Engine& engine = gameObject().engine();
  const UiSystem* ui = engine.system<UiSystem>();
  if (!ui) return UiSystem::safeRectOf(engine);
  return keepsClearOfReserved_ ? ui->safeRect() : ui->cutOutSafeRect();
}

void SafeArea::onEnable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->addSafeArea(*this);
}

void SafeArea::onDisable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->removeSafeArea(*this);
}

}  // namespace engine
