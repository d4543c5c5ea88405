// The touch layout editor: a screen over any scene that shows the gameplay HUD's thumb controls
// where the player's layout and button scale put them (mirrored for the left-handed), and lets the
// player drag each one to a new place, make it bigger or smaller and more or less see-through. Its
// toolbar docks at the top or the bottom of the screen, never over the control being edited.
// A drag that ends where the control would leave the screen or sit under another springs back,
// and a size the layout cannot take is refused, each with the reason on the screen. SAVE stores the
// layout ("OptTouchLayout") and puts it in force at once (a level's HUD follows it live); RESET
// puts every control back where the HUD builds it; CANCEL and the back key leave with nothing
// changed. The options page's TOUCH LAYOUT row opens it.
// Object names: "TouchLayoutCanvas" holding the panel "TouchLayoutEditor" (the drag area), a
// preview "Layout<control>" per control (e.g. "LayoutFireBtn"), and the window "LayoutToolbar"
// with "LayoutSelectedText", "LayoutNotice", "LayoutSizeMinus" / "LayoutSizeValue" /
// "LayoutSizePlus", "LayoutOpacityMinus" / "LayoutOpacityValue" / "LayoutOpacityPlus",
// "LayoutSaveBtn", "LayoutResetBtn" and "LayoutCancelBtn".
// Depends on engine/ui, touch_layout.h, control_settings.h and game/scenes (the HUD's table, the
// screens' look).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/touch_layout.h"

namespace game {

class TouchLayoutEditor : public engine::Component, public engine::PointerHandler {
 public:
  struct Preview {
    const ThumbControl* control = nullptr;
    engine::Ref<engine::GameObject> object;
  };

  std::vector<Preview> previews;
  engine::Ref<engine::Text> selectedText, notice, sizeValue, opacityValue;
  engine::Ref<engine::RectTransform> toolbar;  // docks at the top or the bottom, off the control edited

  /// Starts from the layout and button scale in force.
  void begin();
  /// The control being edited, or null.
  const ThumbControl* selected() const;

  /// Grows or shrinks the selected control by `steps` size steps; refused when it would not fit.
  void resize(int steps);
  /// Makes the selected control more (positive) or less opaque by `steps` steps.
  void fade(int steps);
  void save();
  void reset();
  void cancel();

  void onPointerDown(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onPointerUp(const engine::PointerEventData& e) override;
  void lateUpdate() override;

 private:
  LayoutChoice choice() const { return {&editing_, buttonScale_, mirrored_}; }
  std::string fault() const;
  /// Moves the selected control so that its centre is `shift` from where the layout builds it.
  void moveTo(engine::Vec2 shift);
  void showAll();
  void dockToolbar();
  void showValues();
  void say(const std::string& text, bool refused);
  void close();

  TouchLayout editing_;
  float buttonScale_ = 1.0f;
  bool mirrored_ = false;
  int selected_ = -1;
  bool dragging_ = false;
  engine::Vec2 dragStart_{0.0f};  // the selected control's shift when the finger went down
};

/// Opens the editor over the current scene (building it the first time).
TouchLayoutEditor& openTouchLayoutEditor();
/// Whether the editor is open in the current scene (the menus leave the back key to it then).
bool touchLayoutEditorShowing();

}  // namespace game
