/*
 * Builds the options page from the catalogue and keeps what it shows in step with the preference
 * store. The build makes a tab per group and a row per option or screen, all under one parent;
 * layOut then activates and positions the rows of the shown group and page. Taps end in the page's
 * methods, which write through the catalogue and then read the labels back from the store, so the
 * page holds no copy of any value. Rows and listeners refer to catalogue entries by address, which
 * works because the catalogue lives as long as the program.
 */
#include "game/settings/options_page.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "game/scenes/scene_ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::Transform;
using namespace game::ui;

constexpr float kTapHeight = 120;
constexpr float kCaptionSize = 48, kRefusalSize = 34;
// Leaves a gap of 8 between rows that are 120 high.
constexpr float kRowPitch = 128;
constexpr float kTopStrip = 136;  // the tabs, page turns and RESET
constexpr float kStepWidth = 140;
constexpr float kValueWidth = 220;
// Comes to 520: two step buttons of 140, the value of 220 and two gaps of 10. The single button of
// other rows takes the same width, so the controls line up.
constexpr float kControlWidth = kStepWidth * 2 + kValueWidth + 20;
const Vec4 kTabIdle{0.2f, 0.23f, 0.28f, 1.0f};

// These words become part of the tabs' object names, so they are kept apart from the captions
// shown to the player.
std::string groupName(OptionGroup g) {
  switch (g) {
    case OptionGroup::Controls: return "Controls";
    case OptionGroup::Graphics: return "Graphics";
    case OptionGroup::Accessibility: return "Accessibility";
    case OptionGroup::Adverts: return "Adverts";
  }
  return "";
}

// Relies on the button's first child being the one that carries its text.
Text* captionOf(engine::Button& b) { return b.transform().child(0).gameObject().getComponent<Text>(); }

engine::Button& placed(Transform& parent, const std::string& name, const std::string& caption, Vec2 at, Vec2 offset,
                       Vec2 size, Vec4 colour) {
  engine::Button& b = button(name, parent, caption, size, colour);
  pin(b, at, offset, size);
  return b;
}

template <class Action>
void onTap(engine::Button& b, OptionsPage& page, Action action) {
  // The listener holds the page through a Ref and tests it at each tap, instead of keeping a bare
  // reference that could outlive the page.
  b.onClick().addListener([p = Ref<OptionsPage>(&page), action] {
    if (p) action(*p);
  });
}

void stepButton(Transform& row, OptionsPage& page, const Option& o, const char* suffix, const char* caption,
                float x, int steps) {
  engine::Button& b = placed(row, std::string(o.key) + suffix, caption, kTopRight, {x, 0}, {kStepWidth, kTapHeight},
                             kBlueButton);
  // Captures the option by reference, so it must be a catalogue entry and not a temporary copy.
  onTap(b, page, [&o, steps](OptionsPage& p) { p.change(o, steps); });
}

/// A row named "<name>Row" with its caption at the left.
OptionsPage::Row emptyRow(Transform& parent, std::string_view name, std::string_view caption, float width) {
  engine::RectTransform& row = engine::createRect(std::string(name) + "Row", parent, {width, kTapHeight});
  // On a page 1540 wide the caption gets 980 and starts at 20, so it ends at 1000, 20 short of the
  // controls that begin at 1020.
  Text& text = label(std::string(name) + "Caption", row.transform(), std::string(caption), kCaptionSize,
                     {width - kControlWidth - 40, kTapHeight}, engine::TextAnchor::MiddleLeft, true);
  pin(text, kTopLeft, {20, 0}, {width - kControlWidth - 40, kTapHeight});
  // The place is provisional; layOut sets the real one when the row is shown.
  pin(row, kTopLeft, {0, 0}, {width, kTapHeight});
  OptionsPage::Row out;
  out.row = Ref<GameObject>(row.gameObject());
  out.caption = Ref<Text>(&text);
  return out;
}

OptionsPage::Row screenRow(Transform& parent, const OptionScreen& s, float width) {
  OptionsPage::Row out = emptyRow(parent, s.name, s.caption, width);
  out.screen = &s;
  engine::Button& b = placed(out.row->transform(), std::string(s.name) + "Btn", "EDIT", kTopRight, {0, 0},
                             {kControlWidth, kTapHeight}, kBlueButton);
  b.onClick().addListener([open = s.open] {
    if (open) open();
  });
  return out;
}

OptionsPage::Row buildRow(Transform& parent, OptionsPage& page, const Option& o, float width) {
  OptionsPage::Row out = emptyRow(parent, o.key, o.caption, width);
  out.option = &o;
  Transform& row = out.row->transform();
  if (o.kind == OptionKind::Slider) {
    // Offsets run leftwards from the row's right edge: "+" covers 0 to 140, the value 150 to 370
    // and "-" 380 to 520.
    stepButton(row, page, o, "Minus", "-", -(kStepWidth + kValueWidth + 20), -1);
    stepButton(row, page, o, "Plus", "+", 0, 1);
    Text& value = label(std::string(o.key) + "Value", row, "", 50, {kValueWidth, kTapHeight});
    pin(value, kTopRight, {-(kStepWidth + 10), 0}, {kValueWidth, kTapHeight});
    out.value = &value;
  } else {
    engine::Button& b = placed(row, std::string(o.key) + "Btn", "", kTopRight, {0, 0},
                               {kControlWidth, kTapHeight}, kBlueButton);
    // The step count of 1 has no effect here, since change works out the next toggle or choice
    // value by itself.
    onTap(b, page, [&o](OptionsPage& p) { p.change(o, 1); });
    // The button's own caption serves as the value label, so refresh can update every kind of
    // option row in the same way.
    out.value = captionOf(b);
  }
  return out;
}

void buildTopStrip(Transform& parent, OptionsPage& page) {
  const float tabWidth = 300;
  for (size_t i = 0; i < page.groups.size(); ++i) {
    // Tabs start every 312 units. Three of them end at 924, just short of the leftmost tool
    // button, which starts at 976 on a page 1540 wide.
    engine::Button& tab = placed(parent, "Options" + groupName(page.groups[i]) + "Tab",
                                 std::string(groupCaption(page.groups[i])), kTopLeft,
                                 {static_cast<float>(i) * (tabWidth + 12), 0}, {tabWidth, kTapHeight}, kTabIdle);
    engine::UiImage& mark = engine::createImage("Mark", tab.transform(), {tabWidth, 10}, kGold);
    pin(mark, kBottom, {0, 0}, {tabWidth, 10});
    // Marks are added in the order of the groups, because layOut finds the chosen tab's mark by
    // the group's index.
    page.tabMarks.emplace_back(mark.gameObject());
    onTap(tab, page, [i](OptionsPage& p) { p.showGroup(i); });
  }
  const struct {
    const char* name;
    const char* caption;
    float x, w;
    Vec4 colour;
    void (*action)(OptionsPage&);
  } tools[] = {{"OptionsPrevBtn", "<", -(260 + 12 + 140 + 12), 140, kBlueButton, [](OptionsPage& p) { p.turnPage(-1); }},
               {"OptionsNextBtn", ">", -(260 + 12), 140, kBlueButton, [](OptionsPage& p) { p.turnPage(1); }},
               {"OptionsResetBtn", "RESET", 0, 260, kRedButton, [](OptionsPage& p) { p.resetShownGroup(); }}};
  for (const auto& t : tools)
    onTap(placed(parent, t.name, t.caption, kTopRight, {t.x, 0}, {t.w, kTapHeight}, t.colour), page, t.action);
}

}  // namespace

// The pointers lead into the rows vector, so they hold just until a row is added or removed;
// callers use them at once. With no groups the result is empty.
std::vector<const OptionsPage::Row*> OptionsPage::rowsOfShownGroup() const {
  std::vector<const Row*> shown;
  for (const Row& r : rows)
    if (group_ < groups.size() && r.group() == groups[group_]) shown.push_back(&r);
  return shown;
}

void OptionsPage::layOut() {
  // Hides every row first, so rows of the previous tab or page do not stay on screen beneath the
  // new ones.
  for (const Row& r : rows)
    if (r.row) r.row->setActive(false);
  const auto shown = rowsOfShownGroup();
  for (size_t i = 0; i < shown.size(); ++i) {
    // Signed on purpose: rows of earlier pages get a negative slot. With 3 rows a page, row 4 on
    // page 1 gets slot 1 and sits at -(136 + 128) = -264.
    const int slot = static_cast<int>(i) - page_ * rowsPerPage;
    if (slot < 0 || slot >= rowsPerPage || !shown[i]->row) continue;
    shown[i]->row->setActive(true);
    shown[i]->row->getComponent<engine::RectTransform>()->setAnchoredPosition(
        {0, -(kTopStrip + static_cast<float>(slot) * kRowPitch)});
  }
  for (size_t g = 0; g < tabMarks.size(); ++g)
    if (tabMarks[g]) tabMarks[g]->setActive(g == group_);
  refresh();
}

void OptionsPage::showGroup(size_t index) {
  // An index past the end selects the last group, and an empty list gives 0 instead of wrapping
  // below zero.
  group_ = std::min(index, groups.empty() ? size_t{0} : groups.size() - 1);
  page_ = 0;
  layOut();
}

void OptionsPage::turnPage(int delta) {
  const int count = static_cast<int>(rowsOfShownGroup().size());
  // Subtracting one before dividing avoids an empty last page: 6 rows at 3 a page end on page 1,
  // and 7 rows on page 2.
  const int last = count == 0 ? 0 : (count - 1) / rowsPerPage;
  page_ = std::clamp(page_ + delta, 0, last);
  layOut();
}

void OptionsPage::change(const Option& option, int steps) {
  // Starts from the stored value, not the label, so a change made elsewhere is taken into account.
  const float now = readOption(option);
  float next = now + static_cast<float>(steps) * option.step;
  if (option.kind == OptionKind::Toggle) next = now != 0.0f ? 0.0f : 1.0f;
  // Wraps after the last caption: with three captions, index 2 goes back to 0.
  if (option.kind == OptionKind::Choice)
    next = now + 1.0f >= static_cast<float>(option.choices.size()) ? 0.0f : now + 1.0f;
  // Snapping comes before the refusal, so that the check judges exactly the value that would be
  // stored.
  next = snapOption(option, next);
  // A step that leaves the value as it was, such as "+" at the maximum, is not put to the refusal
  // hook.
  const std::string refusal = option.refusal && next != now ? option.refusal(next) : "";
  if (refusal.empty()) writeOption(option, next);
  refresh();
  // Called for accepted changes too: an empty refusal restores the caption, colour and size that
  // an earlier refusal replaced.
  sayOnRow(option, refusal);
}

void OptionsPage::sayOnRow(const Option& option, const std::string& refusal) {
  for (const Row& r : rows)
    if (r.option == &option && r.caption) {
      r.caption->setText(refusal.empty() ? std::string(option.caption) : refusal);
      r.caption->setColor(refusal.empty() ? kWhite : kAlertRed);
      r.caption->setFontSize(refusal.empty() ? kCaptionSize : kRefusalSize);
    }
}

void OptionsPage::resetShownGroup() {
  if (group_ < groups.size()) resetOptions(groups[group_]);
  refresh();
}

void OptionsPage::refresh() {
  for (const Row& r : rows)
    if (r.option && r.value) r.value->setText(valueText(*r.option, readOption(*r.option)));
}

OptionsPage& buildOptionsPage(Transform& parent, Vec2 size) {
  OptionsPage& page = parent.gameObject().addComponent<OptionsPage>();
  // Must be filled before the top strip is built, since the tabs are made from this list.
  page.groups = optionGroups();
  // The gap below the last row is not needed, so it is added back: (540 - 136 + 8) / 128 gives 3
  // rows. The minimum of 1 keeps turnPage from dividing by zero on a very low page.
  page.rowsPerPage = std::max(1, static_cast<int>((size.y - kTopStrip + (kRowPitch - kTapHeight)) / kRowPitch));
  buildTopStrip(parent, page);
  for (const Option& o : optionCatalogue()) {
    page.rows.push_back(buildRow(parent, page, o, size.x));
    // A screen gets its row right after the option it names, and none at all if that key is not in
    // the catalogue.
    for (const OptionScreen& s : optionScreens())
      if (s.after == o.key) page.rows.push_back(screenRow(parent, s, size.x));
  }
  // Comes last because it lays out the rows and marks made above; until then the rows all lie on
  // top of each other.
  page.showGroup(0);
  return page;
}

GameObject& buildOptionsSheet(Transform& canvas, const std::string& prefix, engine::Button& opener) {
  // The page stands 40 above the window's bottom, which leaves 780 - 540 - 40 = 200 at the top;
  // the title and BACK button use 20 to 140 of it.
  constexpr Vec2 kSheet{1640, 780}, kPage{1540, 540};
  GameObject& sheet = panel(prefix + "OptionsPanel", canvas);
  engine::UiImage& box = window(prefix + "OptionsWindow", sheet.transform(), kSheet);
  Text& title = label(prefix + "OptionsTitle", box.transform(), "OPTIONS", 64, {800, 120}, engine::TextAnchor::MiddleCenter, true);
  title.setColor(kGold);
  pin(title, kTop, {0, -20}, {800, 120});
  engine::Button& back = placed(box.transform(), prefix + "OptionsBackBtn", "BACK", kTopLeft, {30, -20}, {240, kTapHeight},
                                kGreyButton);
  engine::RectTransform& body = engine::createRect(prefix + "OptionsPage", box.transform(), kPage);
  pin(body, kBottom, {0, 40}, kPage);
  buildOptionsPage(body.transform(), kPage);
  back.onClick().addListener([s = Ref<GameObject>(sheet)] {
    if (s) s->setActive(false);
  });
  opener.onClick().addListener([s = Ref<GameObject>(sheet)] {
    if (s) s->setActive(true);
  });
  return sheet;
}

}  // namespace game
