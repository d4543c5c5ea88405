/*
 * Puts cue captions and scene texts on screen as timed lines. The showCue functions take the time,
 * and if need be the text, from a table and pass them to the current CaptionBar, if there is one.
 * Its show and update change the list of standing lines, and refresh carries that list over to the
 * label and the strip behind it. buildCaptionBar makes those objects and hands them to the bar.
 */
#include "game/accessibility/captions.h"

#include <algorithm>

#include "engine/ui/ui_builders.h"
#include "game/accessibility/accessibility_settings.h"
#include "game/scenes/scene_ui.h"

namespace game {

namespace {

using engine::Rect;
using engine::Vec2;

const engine::Vec2 kBarSize{720.0f, 120.0f};
constexpr float kLineSize = 32.0f;
constexpr float kSmallestLineSize = 20.0f;  // three long lines shrink to this before leaving the bar
constexpr float kSecondsPerLetter = 0.06f;  // a scene's own text stands long enough to be read
constexpr float kStripPadding = 14.0f;

struct Entry {
  Cue cue;
  CueCaption caption;
};

// Each Cue has a row here, and cueCaption relies on that: it uses its search result without
// checking for the end. A new cue needs a row too.
const Entry kCaptions[] = {
    {Cue::EnemyFire, {"[Enemy gunfire]", 1.5f}},
    {Cue::Explosion, {"[Explosion]", 2.0f}},
    {Cue::Pickup, {"[Pickup collected]", 2.0f}},
    {Cue::LevelComplete, {"[Level complete]", 3.0f}},
    {Cue::LevelFailed, {"[Level failed]", 3.0f}},
    {Cue::Countdown, {"[Countdown ticking]", 1.0f}},
    {Cue::Objective, {"[Objective]", 4.0f}},
    {Cue::Junction, {"Junction ahead: choose your track", 3.0f}},
};

}  // namespace

const CueCaption& cueCaption(Cue cue) {
  const auto* entry = std::find_if(std::begin(kCaptions), std::end(kCaptions), [cue](const Entry& e) { return e.cue == cue; });
  return entry->caption;
}

void CaptionBar::show(const std::string& line, float seconds) {
  if (!accessibility().subtitles || line.empty()) return;
  // Removing the old copy first moves a repeated line to the newest place, with its time replaced
  // and not added to.
  std::erase_if(lines_, [&](const Line& l) { return l.text == line; });
  lines_.push_back({line, seconds});
  // One call adds at most one line, so dropping the oldest is enough to get back to kMaxLines.
  if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
  refresh();
}

void CaptionBar::update() {
  if (lines_.empty()) return;
  const float dt = engine::Time::unscaledDeltaTime();
  for (Line& l : lines_) l.left -= dt;
  // Counted before both the expiry and the clearing below, so one comparison catches either, and
  // the layout is redone only when a line has gone.
  const size_t before = lines_.size();
  std::erase_if(lines_, [](const Line& l) { return l.left <= 0.0f; });
  // Turning the setting off clears what stands at once.
  if (!accessibility().subtitles) lines_.clear();
  if (lines_.size() != before) refresh();
}

std::vector<std::string> CaptionBar::lines() const {
  std::vector<std::string> out;
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}

void CaptionBar::refresh() {
  std::string joined;
  // An empty joined text marks the first line, which holds because show refuses empty lines.
  for (const Line& l : lines_) joined += (joined.empty() ? "" : "\n") + l.text;
  if (text) text->setText(joined);
  if (!strip) return;
  strip->setActive(!lines_.empty());
  // The strip is as tall as its lines (wrapped, at the size that fits the bar), up to the bar's height.
  const Rect bar{-kBarSize * 0.5f, kBarSize * 0.5f};
  // Measured against the full bar, not the strip's present size, so an earlier, smaller strip
  // cannot affect the result. Text 40 units high gives a strip of 54; text 110 high would give 124
  // and is held at 120.
  const float height = std::min(kBarSize.y, text ? text->layout(bar).bounds.height() + kStripPadding : kBarSize.y);
  ui::pin(*strip->getComponent<engine::RectTransform>(), ui::kBottom, {0.0f, 0.0f}, {kBarSize.x, height});
}

void showCue(Cue cue) {
  const CueCaption& c = cueCaption(cue);
  if (CaptionBar* bar = CaptionBar::instance.get()) bar->show(c.text, c.seconds);
}

void showCue(Cue cue, const std::string& text) {
  // The cue's own time is the base: an objective of 50 characters stands 4.0 + 0.06 * 50 = 7
  // seconds.
  const float seconds = cueCaption(cue).seconds + kSecondsPerLetter * static_cast<float>(text.size());
  if (CaptionBar* bar = CaptionBar::instance.get()) bar->show(text, seconds);
}

CaptionBar& buildCaptionBar(engine::Transform& hud, float lift) {
  engine::RectTransform& holder = engine::createRect("CaptionBar", hud, kBarSize);
  ui::pin(holder, ui::kBottom, {0.0f, lift}, kBarSize);
  // The component sits on the holder and not on the strip, because refresh switches the strip off
  // whenever no line stands.
  auto& bar = holder.gameObject().addComponent<CaptionBar>();
  engine::UiImage& strip = engine::createImage("CaptionStrip", holder.transform(), kBarSize, ui::kHudBack);
  ui::pin(strip, ui::kBottom, {0.0f, 0.0f}, kBarSize);
  strip.setRaycastTarget(false);  // swipes over it still turn the view
  engine::Text& text = ui::label("CaptionText", strip.transform(), "", kLineSize, kBarSize, engine::TextAnchor::MiddleCenter);
  // The label follows the strip, whose height refresh changes with the text.
  ui::rectOf(text).stretchToParent();
  text.setWrap(true);
  text.setBestFit(true, kSmallestLineSize, kLineSize);
  text.setRaycastTarget(false);
  strip.gameObject().setActive(false);
  bar.text = text;
  bar.strip = strip.gameObject();
  return bar;
}

}  // namespace game
