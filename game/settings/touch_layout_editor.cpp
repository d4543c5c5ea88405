/*
 * Builds the layout editor's screen once per scene and runs it on a private working copy of the
 * player's settings. Opening copies the layout, button scale and hand in force; taps pick a
 * preview, and drags and toolbar steps change that control's entry in the copy. The steps that
 * move or grow a control test the whole copy with fault() and take back what does not fit, then
 * showAll() redraws previews, toolbar dock and values from the copy. Only save() writes anything
 * outside the editor, so closing by any other way leaves the settings alone.
 */
#include "game/settings/touch_layout_editor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/input/touch/touch_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/scenes/gameplay_hud.h"
#include "game/scenes/scene_ui.h"
#include "game/settings/control_settings.h"
#include "game/settings/options_catalogue.h"
#include "game/settings/touch_layout_keeper.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;
using namespace game::ui;

constexpr int kEditorSortOrder = 950;  // over every panel, overlay and the banner; under the save notice
const Vec2 kToolbarSize{760, 560};
constexpr float kToolbarMargin = 20;
constexpr float kDesignHeight = 1080.0f;
constexpr float kCaptionPerSide = 0.19f;
const Vec4 kPreviewTone{0.35f, 0.45f, 0.6f, 0.8f};
const Vec4 kSelectedTone{0.95f, 0.72f, 0.15f, 0.9f};
const Vec4 kRefusedTone{0.85f, 0.15f, 0.12f, 0.9f};
const Vec4 kFixedTone{0.3f, 0.32f, 0.36f, 0.6f};  // the switches that stay where they are
constexpr const char* kHint = "DRAG A CONTROL TO MOVE IT";

// Screen pixels per design unit, the height always counting as 1080 units: a screen 1440 pixels
// high gives 1.333, so a 40 pixel drag is 30 units.
float pixelsPerUnit() { return engine::UiSystem::screenSizeOf(engine::Engine::current()).y / kDesignHeight; }

// Rounds to a whole number of steps before clamping, so repeated presses gather no float error:
// 1.05 less 0.05 comes back as 20 steps of 0.05, which is exactly 1. save() relies on that to
// recognise an entry that changes nothing.
float stepped(float value, float step, float lo, float hi) {
  return std::clamp(std::round(value / step) * step, lo, hi);
}

// The actions are plain function pointers, so callers pass lambdas without captures and the editor
// arrives as the argument. The listener holds a Ref, tested at each click, rather than the bare
// reference.
engine::Button& toolButton(Transform& parent, const std::string& name, const std::string& caption, Vec2 at,
                           Vec2 offset, Vec2 size, Vec4 colour, TouchLayoutEditor& editor,
                           void (*action)(TouchLayoutEditor&)) {
  engine::Button& b = button(name, parent, caption, size, colour);
  pin(b, at, offset, size);
  b.onClick().addListener([e = Ref<TouchLayoutEditor>(&editor), action] {
    if (e) action(*e);
  });
  return b;
}

/// A "-  value  +" row of the toolbar at height `y` from its top.
Ref<Text> stepperRow(Transform& box, TouchLayoutEditor& editor, const std::string& what, const char* caption, float y,
                     void (*less)(TouchLayoutEditor&), void (*more)(TouchLayoutEditor&)) {
  Text& name = label("Layout" + what + "Caption", box, caption, 44, {250, 120}, engine::TextAnchor::MiddleLeft, true);
  pin(name, kTopLeft, {30, y}, {250, 120});
  toolButton(box, "Layout" + what + "Minus", "-", kTopLeft, {290, y}, {130, 120}, kBlueButton, editor, less);
  Text& value = label("Layout" + what + "Value", box, "", 48, {170, 120}, engine::TextAnchor::MiddleCenter, true);
  pin(value, kTopLeft, {430, y}, {170, 120});
  toolButton(box, "Layout" + what + "Plus", "+", kTopLeft, {600, y}, {130, 120}, kBlueButton, editor, more);
  return Ref<Text>(&value);
}

// Rows are 120 high and `y` runs down from the top, so -160 and -288 leave 8 units between the two
// steppers; the second ends 408 down, and the bottom buttons begin at 420 of the 560. Keep that
// sum in mind when changing kToolbarSize or adding a row.
void buildToolbar(Transform& panel, TouchLayoutEditor& editor) {
  engine::UiImage& box = window("LayoutToolbar", panel, kToolbarSize);
  editor.toolbar = Ref<engine::RectTransform>(&rectOf(box));
  Text& title = label("LayoutSelectedText", box.transform(), "", 54, {720, 80}, engine::TextAnchor::MiddleCenter, true);
  title.setColor(kGold);
  pin(title, kTop, {0, -12}, {720, 80});
  Text& notice = label("LayoutNotice", box.transform(), kHint, 30, {740, 60});
  pin(notice, kTop, {0, -90}, {740, 60});
  editor.selectedText = Ref<Text>(&title);
  editor.notice = Ref<Text>(&notice);
  editor.sizeValue = stepperRow(box.transform(), editor, "Size", "SIZE", -160, [](TouchLayoutEditor& e) { e.resize(-1); },
                                [](TouchLayoutEditor& e) { e.resize(1); });
  editor.opacityValue = stepperRow(box.transform(), editor, "Opacity", "OPACITY", -288,
                                   [](TouchLayoutEditor& e) { e.fade(-1); }, [](TouchLayoutEditor& e) { e.fade(1); });
  const Vec2 size{220, 120};
  toolButton(box.transform(), "LayoutSaveBtn", "SAVE", kBottomLeft, {30, 20}, size, kGreenButton, editor,
             [](TouchLayoutEditor& e) { e.save(); });
  toolButton(box.transform(), "LayoutResetBtn", "RESET", kBottom, {0, 20}, size, kRedButton, editor,
             [](TouchLayoutEditor& e) { e.reset(); });
  toolButton(box.transform(), "LayoutCancelBtn", "CANCEL", kBottomRight, {-30, 20}, size, kGreyButton, editor,
             [](TouchLayoutEditor& e) { e.cancel(); });
}

// Each preview keeps a pointer into the HUD's control table, so the table must outlive the editor.
// The order of `previews` is the table's, and selected_ is an index into it. Controls with equal
// sides get the round touch image, others stay plain boxes.
void buildPreviews(Transform& panel, TouchLayoutEditor& editor) {
  for (const ThumbControl& c : gameplayThumbControls()) {
    engine::UiImage& face = engine::createImage("Layout" + std::string(c.name), panel, c.size, kPreviewTone);
    if (c.size.x == c.size.y) face.setSprite(engine::Sprite{engine::touchDiscImage()});
    face.setRaycastTarget(false);  // the drag area under it takes the finger
    Text& caption = label("Caption", face.transform(), std::string(c.caption), 30, c.size,
                          engine::TextAnchor::MiddleCenter, true);
    caption.setWrap(true);
    rectOf(caption).stretchToParent();
    editor.previews.push_back({&c, Ref<GameObject>(face.gameObject())});
  }
}

/// The toolbar's box in the HUD's area at its upper or lower dock.
engine::Rect dockBox(bool upper, Vec2 area) {
  const float x = (area.x - kToolbarSize.x) * 0.5f;
  const float y = upper ? area.y - kToolbarMargin - kToolbarSize.y : kToolbarMargin;
  return {{x, y}, {x + kToolbarSize.x, y + kToolbarSize.y}};
}

// Strict comparisons: boxes that only touch along an edge do not overlap.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// The editor of the current scene, shown or not.
TouchLayoutEditor* findEditor() {
  for (GameObject* o : engine::Engine::current().objects())
    if (auto* editor = o->getComponent<TouchLayoutEditor>()) return editor;
  return nullptr;
}

}  // namespace

// Runs at every opening, not just the first, so edits left by a cancelled session are overwritten
// here. The selection is cleared before showAll(), which colours and docks by it.
void TouchLayoutEditor::begin() {
  editing_ = touchSettings().layout;
  buttonScale_ = touchSettings().buttonScale;
  mirrored_ = controlSettings().leftHanded;
  selected_ = -1;
  dragging_ = false;
  say(kHint, false);
  showAll();
}

const ThumbControl* TouchLayoutEditor::selected() const {
  return selected_ >= 0 && selected_ < static_cast<int>(previews.size()) ? previews[selected_].control : nullptr;
}

// Judges the whole working layout, not just the selected control, since moving or growing one can
// crowd another.
std::string TouchLayoutEditor::fault() const { return layoutFault(gameplayThumbControls(), choice(), hudArea()); }

// The index operator adds a default entry for a control not yet changed; save() drops those that
// are still default. The shift is stored even where it does not fit, and the caller decides
// whether to take it back.
void TouchLayoutEditor::moveTo(Vec2 shift) {
  if (const ThumbControl* c = selected()) editing_[std::string(c->name)].shift = shift;
}

// Tries the new size in the working copy, asks fault(), and restores the old size if there is a
// reason against it. One step from 1.00 gives 1.05; at 1.50 a further step is clamped and changes
// nothing, without a refusal.
void TouchLayoutEditor::resize(int steps) {
  const ThumbControl* c = selected();
  if (!c) return say("TAP A CONTROL FIRST", true);
  ControlPlacement& p = editing_[std::string(c->name)];
  const float was = p.size;
  p.size = stepped(was + static_cast<float>(steps) * kPlacementSizeStep, kPlacementSizeStep, kPlacementMinSize,
                   kPlacementMaxSize);
  const std::string why = fault();
  if (!why.empty()) p.size = was;
  say(why.empty() ? kHint : "REFUSED: " + why, !why.empty());
  showAll();
}

// No fault() check here: a layout is refused for place and size, which opacity does not touch. The
// floor of 0.2 keeps a control from fading out entirely.
void TouchLayoutEditor::fade(int steps) {
  const ThumbControl* c = selected();
  if (!c) return say("TAP A CONTROL FIRST", true);
  ControlPlacement& p = editing_[std::string(c->name)];
  p.opacity = stepped(p.opacity + static_cast<float>(steps) * kPlacementOpacityStep, kPlacementOpacityStep,
                      kPlacementMinOpacity, 1.0f);
  showAll();
}

void TouchLayoutEditor::save() {
  // Entries equal to the default say nothing a missing entry does not, so they are dropped and the
  // saved text names only controls that were changed.
  std::erase_if(editing_, [](const auto& entry) { return entry.second == ControlPlacement{}; });
  storeTouchLayout(editing_);
  touchSettings().layout = editing_;
  // The scale differs from the setting only when reset() had to bring it back to 1, so the option
  // is left unwritten otherwise.
  if (buttonScale_ != touchSettings().buttonScale)
    if (const Option* scale = findOption(keys::OptButtonScale.name)) writeOption(*scale, buttonScale_);
  close();
}

// Clears only the working copy; nothing is stored until SAVE. The built places are tested at the
// current button scale first, and the scale falls back to 1 only if they do not fit with it.
void TouchLayoutEditor::reset() {
  editing_.clear();
  std::string said = "EVERY CONTROL IS BACK IN ITS PLACE";
  if (!fault().empty()) {  // room the player made for bigger buttons is gone
    buttonScale_ = 1.0f;
    said = "BACK IN PLACE, AT 100% BUTTON SIZE";
  }
  say(said, false);
  showAll();
}

void TouchLayoutEditor::cancel() { close(); }

// Hides the canvas, the parent of this panel, and keeps the objects for the next opening. Ending
// the drag makes any later drag or release event a no-op.
void TouchLayoutEditor::close() {
  dragging_ = false;
  transform().parent()->gameObject().setActive(false);
}

// Searches from the last preview built to the first, so where two overlap the later one is picked.
// Fixed controls are passed over, and a press that hits nothing clears the selection.
void TouchLayoutEditor::onPointerDown(const engine::PointerEventData& e) {
  selected_ = -1;
  for (size_t i = previews.size(); i-- > 0;) {
    auto* rect = previews[i].object ? previews[i].object->getComponent<engine::RectTransform>() : nullptr;
    if (rect && !previews[i].control->fixed && rect->screenRect().contains(e.position)) {
      selected_ = static_cast<int>(i);
      break;
    }
  }
  dragging_ = selected_ >= 0;
  // Read through placementOf(), so a mere tap on an unchanged control adds no entry to the layout.
  if (dragging_) dragStart_ = placementOf(&editing_, selected()->name).shift;
  say(kHint, false);
  showAll();
}

void TouchLayoutEditor::onDrag(const engine::PointerEventData& e) {
  if (!dragging_) return;
  // Measured from the press point, not from the last event, so the shift is always the starting
  // shift plus the whole movement and nothing accumulates. With 1.333 pixels per unit, 40 pixels
  // to the right add 30 to x, or -30 when mirrored.
  Vec2 moved = (e.position - e.pressPosition) / pixelsPerUnit();
  if (mirrored_) moved.x = -moved.x;  // shifts are kept as for the right hand
  moveTo(dragStart_ + moved);
  const std::string why = fault();
  say(why.empty() ? kHint : why, !why.empty());
  showAll();
}

// onDrag() has already written the place, even a refused one, so a release that fits has nothing
// left to do. The control stays selected for the toolbar.
void TouchLayoutEditor::onPointerUp(const engine::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  const std::string why = fault();
  if (why.empty()) return;
  moveTo(dragStart_);  // springs back to the last place that fitted
  say("REFUSED: " + why, true);
  showAll();
}

void TouchLayoutEditor::lateUpdate() {
  // Late, so the menus' own back handling has seen the editor open this frame and left the key to it.
  if (engine::Input::backPressed()) cancel();
}

void TouchLayoutEditor::showAll() {
  const bool refused = !fault().empty();
  for (size_t i = 0; i < previews.size(); ++i) {
    const Preview& v = previews[i];
    if (!v.object) continue;
    const ControlSpot spot = placedSpot(*v.control, choice());
    engine::RectTransform& rect = rectOf(*v.object->getComponent<engine::UiImage>());
    putAt(rect, spot);
    const bool chosen = static_cast<int>(i) == selected_;
    // Fixed controls keep their own tone whatever happens; red marks the selected control while
    // the layout has a fault, as during a drag over another one.
    Vec4 tone = v.control->fixed ? kFixedTone : chosen ? (refused ? kRefusedTone : kSelectedTone) : kPreviewTone;
    // Fades the preview as the control will fade: the selected tone's 0.9 at half opacity shows as
    // 0.45.
    tone.w *= spot.opacity;
    v.object->getComponent<engine::UiImage>()->setColor(tone);
    if (Transform* caption = v.object->transform().find("Caption"))
      caption->gameObject().getComponent<Text>()->setFontSize(std::min(spot.size.x, spot.size.y) * kCaptionPerSide);
  }
  dockToolbar();
  showValues();
}

// Works in design units from the working layout, like dockBox(). It runs with every showAll(), so
// the toolbar can change sides in the middle of a drag.
void TouchLayoutEditor::dockToolbar() {
  if (!toolbar) return;
  const Vec2 area = hudArea();
  int covered[2] = {0, 0};  // movable controls under the lower and the upper dock
  bool coversSelected[2] = {false, false};
  for (size_t i = 0; i < previews.size(); ++i) {
    if (previews[i].control->fixed) continue;
    const engine::Rect box = placedBox(*previews[i].control, choice(), area);
    for (int upper = 0; upper < 2; ++upper)
      if (overlaps(box, dockBox(upper == 1, area))) {
        ++covered[upper];
        coversSelected[upper] = coversSelected[upper] || static_cast<int>(i) == selected_;
      }
  }
  // Never over the control being edited; else over the fewest; the upper dock when they tie.
  bool upper = covered[1] <= covered[0];
  // With 2 controls under the upper dock and 1 under the lower, the lower is chosen, then given up
  // if the selected control is that one. When both docks cover the selected control, the count
  // alone decides.
  if (coversSelected[upper ? 1 : 0] && !coversSelected[upper ? 0 : 1]) upper = !upper;
  pin(*toolbar, upper ? kTop : kBottom, {0, upper ? -kToolbarMargin : kToolbarMargin}, kToolbarSize);
}

void TouchLayoutEditor::showValues() {
  const ThumbControl* c = selected();
  const ControlPlacement p = c ? placementOf(&editing_, c->name) : ControlPlacement{};
  if (selectedText) selectedText->setText(c ? std::string(c->caption) : "TAP A CONTROL");
  // The size includes the global button scale: 1.10 at a button scale of 1.3 reads 143%.
  if (sizeValue) sizeValue->setText(c ? fmt::format("{:.0f}%", p.size * buttonScale_ * 100.0f) : "-");
  if (opacityValue) opacityValue->setText(c ? fmt::format("{:.0f}%", p.opacity * 100.0f) : "-");
}

// Sets text and colour together, so the next plain hint also clears the red of a refusal.
void TouchLayoutEditor::say(const std::string& text, bool refused) {
  if (!notice) return;
  notice->setText(text);
  notice->setColor(refused ? kAlertRed : kMuted);
}

// On the first call the previews and toolbar are built before begin(), whose showAll() fills them
// in; later calls find the same editor and only show and restart it.
TouchLayoutEditor& openTouchLayoutEditor() {
  TouchLayoutEditor* editor = findEditor();
  if (!editor) {
    engine::Canvas& canvas = engine::createCanvas("TouchLayoutCanvas", kEditorSortOrder);
    GameObject& area = panel("TouchLayoutEditor", canvas.transform(), {0.02f, 0.03f, 0.05f, 0.88f});
    area.getComponent<engine::SafeArea>()->setKeepsClearOfReserved(false);  // laid out as the level's HUD
    area.setActive(true);
    editor = &area.addComponent<TouchLayoutEditor>();
    buildPreviews(area.transform(), *editor);
    buildToolbar(area.transform(), *editor);
  }
  editor->transform().parent()->gameObject().setActive(true);
  editor->begin();
  return *editor;
}

bool touchLayoutEditorShowing() {
  const TouchLayoutEditor* editor = engine::Engine::hasCurrent() ? findEditor() : nullptr;
  // Asks about the hierarchy because close() switches off the parent canvas, not the editor's own
  // object.
  return editor && editor->gameObject().activeInHierarchy();
}

}  // namespace game
