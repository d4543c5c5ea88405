/*
 * Records a HUD's controls as they were built, then compares the settings with the last ones seen
 * at every update and lays the controls out again when they differ. adopt() has to run while the
 * controls still have their built values, and before the first follow(), since unchanged settings
 * cause no new layout.
 */
#include "game/settings/touch_layout_keeper.h"

#include "engine/core/log.h"

namespace game {

namespace {

// Compares layouts by content; `a.layout` is ignored in favour of `aLayout`, and `b.layout` must
// not be null.
bool sameChoice(const LayoutChoice& a, const TouchLayout& aLayout, const LayoutChoice& b) {
  return a.buttonScale == b.buttonScale && a.mirrored == b.mirrored && aLayout == *b.layout;
}

const ThumbControl* tableEntryOf(std::span<const ThumbControl> table, std::string_view name) {
  for (const ThumbControl& c : table)
    if (c.name == name) return &c;
  return nullptr;
}

// Goes depth first with the object itself at index 0, which place() counts on.
template <class Part>
void collectParts(engine::Transform& t, std::vector<Part>& out) {
  engine::GameObject& o = t.gameObject();
  Part part;
  if (auto* r = o.getComponent<engine::RectTransform>()) {
    part.rect = engine::Ref<engine::RectTransform>(r);
    part.size = r->sizeDelta();
    part.at = r->anchoredPosition();
  }
  if (auto* g = o.getComponent<engine::Graphic>()) {
    part.graphic = engine::Ref<engine::Graphic>(g);
    part.alpha = g->color().a;
  }
  if (auto* text = o.getComponent<engine::Text>()) {
    part.text = engine::Ref<engine::Text>(text);
    part.fontSize = text->fontSize();
  }
  out.push_back(part);
  for (size_t i = 0; i < t.childCount(); ++i) collectParts(t.child(i), out);
}

}  // namespace

void mirrorAcross(engine::RectTransform& r) {
  const engine::Vec2 min = r.anchorMin(), max = r.anchorMax(), pivot = r.pivot(), at = r.anchoredPosition();
  // The x anchors trade places as they reflect, keeping min below max: 0.1 to 0.3 becomes 0.7 to
  // 0.9.
  r.setAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
  r.setPivot({1.0f - pivot.x, pivot.y});
  r.setAnchoredPosition({-at.x, at.y});
}

// With both anchors on one point the size delta is the size itself.
void putAt(engine::RectTransform& r, const ControlSpot& spot) {
  r.setAnchors(spot.corner, spot.corner);
  r.setPivot({0.5f, 0.5f});
  r.setAnchoredPosition(spot.position);
  r.setSizeDelta(spot.size);
}

void TouchLayoutKeeper::adopt(engine::Transform& hud, std::span<const ThumbControl> table) {
  table_ = table;
  for (size_t i = 0; i < hud.childCount(); ++i) {
    engine::GameObject& o = hud.child(i).gameObject();
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!rect) continue;
    Held h{engine::Ref<engine::RectTransform>(rect), tableEntryOf(table, o.name()), {}};
    collectParts(o.transform(), h.parts);
    held_.push_back(std::move(h));
  }
}

void TouchLayoutKeeper::follow() {
  const LayoutChoice wanted = layoutInForce();
  if (sameChoice(asked_, askedLayout_, wanted)) return;
  asked_ = wanted;
  // A copy, because a kept pointer to a layout edited in place would compare equal to itself and
  // hide the change.
  askedLayout_ = *wanted.layout;
  asked_.layout = &askedLayout_;
  const std::string fault = layoutFault(table_, wanted, hudArea());
  if (fault.empty()) return show(wanted);
  engine::logWarning("PREFS: the touch layout does not fit this screen ({}); the controls keep their built places",
                     fault);
  show(LayoutChoice{nullptr, 1.0f, wanted.mirrored});
}

void TouchLayoutKeeper::show(const LayoutChoice& choice) {
  for (Held& h : held_) {
    if (!h.rect) continue;
    if (h.control) place(h, choice);
    else if (choice.mirrored != shownMirrored_) mirrorAcross(*h.rect);
  }
  shownMirrored_ = choice.mirrored;
}

// Scales from the built values, never the current ones, so repeated calls do not compound: a font
// of 40 goes to 48 at 1.2, then to 36 at 0.9.
void TouchLayoutKeeper::place(Held& h, const LayoutChoice& choice) const {
  const ControlSpot spot = placedSpot(*h.control, choice);
  putAt(*h.rect, spot);
  for (size_t i = 0; i < h.parts.size(); ++i) {
    Part& part = h.parts[i];
    if (i > 0 && part.rect) {  // what the control holds grows with it
      part.rect->setSizeDelta(part.size * spot.grown);
      part.rect->setAnchoredPosition(part.at * spot.grown);
    }
    if (part.text) part.text->setFontSize(part.fontSize * spot.grown);
    if (part.graphic) {
      // Only alpha is rewritten, so a tint set since then survives.
      engine::Vec4 colour = part.graphic->color();
      colour.a = part.alpha * spot.opacity;
      part.graphic->setColor(colour);
    }
  }
}

}  // namespace game
