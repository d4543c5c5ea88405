/*
 * Works out where each touch control lands on the screen, finds out whether an arrangement is
 * usable, and turns the player's layout into saved text and back. placedSpot combines a control's
 * built place with the button scale, its own placement and mirroring; placedBox makes a rectangle
 * of that, and layoutFault tests the rectangles against the screen and each other. Loading is all
 * or nothing: one bad entry discards the whole saved layout. Lengths are in design units, on a
 * canvas whose full height is 1080.
 */
#include "game/settings/touch_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kDesignHeight = 1080.0f;  // the HUD's canvas follows the screen's height
constexpr size_t kMostEntries = 64;
constexpr size_t kLongestName = 48;
constexpr float kFarthestShift = 4000.0f;  // design units: past any screen's width

/// How far apart two boxes are: the widest gap along either axis (negative when they overlap).
float gapBetween(const Rect& a, const Rect& b) {
  // A positive result on one axis is enough to keep the boxes apart. If they overlap in height but
  // one ends at x 100 and the other starts at 130, the result is 30.
  return std::max({b.min.x - a.max.x, a.min.x - b.max.x, b.min.y - a.max.y, a.min.y - b.max.y});
}

bool within(const Rect& inner, Vec2 area) {
  // Half a unit of tolerance, so a control flush with the edge is not refused over rounding.
  constexpr float kSlack = 0.5f;
  return inner.min.x >= -kSlack && inner.min.y >= -kSlack && inner.max.x <= area.x + kSlack &&
         inner.max.y <= area.y + kSlack;
}

// Allowing just letters and digits keeps the separators ':', ',' and ';' out of names. The cast
// matters because isalnum is undefined for negative char values.
bool validName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool sane(const ControlPlacement& p) {
  // The finite test is needed because from_chars also reads "inf" and "nan"; the small margin
  // accepts a limit that comes back from text a hair off.
  const auto between = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo - 1e-4f && v <= hi + 1e-4f; };
  return between(p.shift.x, -kFarthestShift, kFarthestShift) && between(p.shift.y, -kFarthestShift, kFarthestShift) &&
         between(p.size, kPlacementMinSize, kPlacementMaxSize) && between(p.opacity, kPlacementMinOpacity, 1.0f);
}

// Keeps empty parts and returns at least one part, even for empty text. The parts are views, so
// the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(by); at != std::string_view::npos; at = text.find(by, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::optional<float> number(std::string_view s) {
  float v = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must fill the whole field, so "1.5x" is refused instead of being read as 1.5.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

/// "name:x,y,size,opacity" into `layout`; false when it is not one.
bool parseEntry(std::string_view entry, TouchLayout& layout) {
  const size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view name = entry.substr(0, colon);
  const std::vector<std::string_view> fields = split(entry.substr(colon + 1), ',');
  // A name that appears twice makes the entry bad, instead of one placement silently winning.
  if (!validName(name) || fields.size() != 4 || layout.count(name)) return false;
  float v[4];
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<float> f = number(fields[i]);
    if (!f) return false;
    v[i] = *f;
  }
  const ControlPlacement p{{v[0], v[1]}, v[2], v[3]};
  if (!sane(p)) return false;
  layout.emplace(std::string(name), p);
  return true;
}

}  // namespace

// A control without an entry gets the default placement, which is why layoutText can leave such
// entries out.
ControlPlacement placementOf(const TouchLayout* layout, std::string_view name) {
  if (!layout) return {};
  const auto it = layout->find(name);
  return it == layout->end() ? ControlPlacement{} : it->second;
}

ControlSpot placedSpot(const ThumbControl& control, const LayoutChoice& choice) {
  // A fixed control ignores scale, placement and mirroring alike.
  if (control.fixed) return {control.corner, control.centre, control.size};
  const ControlPlacement p = placementOf(choice.layout, control.name);
  // The scale multiplies the built centre but not the player's shift: centre -200, scale 1.5 and
  // shift 30 give -270. The control's size grows by both factors, so 1.5 with a size of 1.2 gives
  // 1.8.
  ControlSpot spot{control.corner, control.centre * choice.buttonScale + p.shift, Vec2(0.0f),
                   choice.buttonScale * p.size, p.opacity};
  spot.size = control.size * spot.grown;
  // Mirroring comes last and flips the shift as well: corner 1 at -270 becomes corner 0 at 270.
  // One saved layout therefore serves both hands.
  if (choice.mirrored) {
    spot.corner.x = 1.0f - spot.corner.x;
    spot.position.x = -spot.position.x;
  }
  return spot;
}

Rect placedBox(const ThumbControl& control, const LayoutChoice& choice, Vec2 area) {
  const ControlSpot spot = placedSpot(control, choice);
  // The corner is a fraction of the area: corner 1 on a width of 1920 with position -200 puts the
  // centre at 1720.
  const Vec2 centre = spot.corner * area + spot.position, half = spot.size * 0.5f;
  return Rect{centre - half, centre + half};
}

std::string layoutFault(std::span<const ThumbControl> controls, const LayoutChoice& choice, Vec2 area) {
  std::vector<Rect> boxes;
  // Boxes are all computed first, because each control is then compared with the others, later
  // ones included.
  for (const ThumbControl& c : controls) boxes.push_back(placedBox(c, choice, area));
  for (size_t i = 0; i < controls.size(); ++i) {
    if (std::min(boxes[i].width(), boxes[i].height()) < kLayoutSmallestSide - 0.01f)
      return fmt::format("{} WOULD BE TOO SMALL TO TAP", controls[i].caption);
    if (!within(boxes[i], area)) return fmt::format("{} WOULD LEAVE THE SCREEN", controls[i].caption);
    for (size_t j = 0; j < controls.size(); ++j)
      if (j != i && gapBetween(boxes[i], boxes[j]) < kLayoutMinGap - 0.01f)
        return fmt::format("{} WOULD SIT UNDER {}", controls[i].caption, controls[j].caption);
  }
  return "";
}

std::string layoutText(const TouchLayout& layout) {
  std::string text;
  for (const auto& [name, p] : layout) {
    // Default placements are not written, so a layout without changes becomes empty text.
    if (p == ControlPlacement{}) continue;
    if (!text.empty()) text += ';';
    // Shifts are rounded to a tenth and the two factors to a hundredth, so a reloaded layout can
    // differ slightly from the live one.
    text += fmt::format("{}:{:.1f},{:.1f},{:.2f},{:.2f}", name, p.shift.x, p.shift.y, p.size, p.opacity);
  }
  return text;
}

std::optional<TouchLayout> parseLayout(std::string_view text) {
  TouchLayout layout;
  // Needed as a case of its own: split would return one empty entry, and the default layout would
  // count as damaged.
  if (text.empty()) return layout;
  const std::vector<std::string_view> entries = split(text, ';');
  if (entries.size() > kMostEntries) return std::nullopt;
  for (std::string_view entry : entries)
    if (!parseEntry(entry, layout)) return std::nullopt;
  return layout;
}

TouchLayout loadTouchLayout(engine::PreferenceStore& store) {
  if (!store.hasKey(keys::OptTouchLayout.name)) return {};
  const std::string text = keys::OptTouchLayout.getOr("", store);
  std::optional<TouchLayout> layout = parseLayout(text);
  if (layout) return *layout;
  engine::logWarning("PREFS: saved {} is damaged; the touch controls keep their built places",
                     keys::OptTouchLayout.name);
  return {};
}

void storeTouchLayout(const TouchLayout& layout, engine::PreferenceStore& store) {
  keys::OptTouchLayout.set(layoutText(layout), store);
}

Vec2 hudArea() {
  const engine::UiSystem* ui = engine::Engine::hasCurrent() ? engine::UiSystem::current() : nullptr;
  // Without a running interface, the checks use a plain 1920 by 1080 area. Otherwise the clear
  // area is scaled by screen height: 2560 wide on a screen 1440 high becomes 1920.
  if (!ui) return {1920.0f, kDesignHeight};
  // A level shows no banner, so its HUD keeps clear of the cut-outs only, whatever strip a menu holds.
  return ui->cutOutSafeRect().size() / (ui->screenSize().y / kDesignHeight);
}

}  // namespace game
