// The options page: the catalogue's options as rows (caption, control, value) under one tab per
// group, with page turns when a group has more rows than fit and a RESET of the shown group. Sliders
// step with "-" and "+" buttons, toggles flip and choices cycle with one button; every change is
// stored and applied at once; a value an option refuses now (a button size the touch controls have no
// room for) is not taken, and the row's caption says why in red until the next change. A screen row
// (the touch layout editor) opens its screen with one "EDIT" button. Built into a rect of any settings panel. Object names: the tabs
// "Options<Group>Tab" (Controls, Graphics, Accessibility, Adverts), "OptionsPrevBtn",
// "OptionsNextBtn", "OptionsResetBtn"; per option "<key>Row" holding "<key>Minus", "<key>Value" and
// "<key>Plus" (a slider) or "<key>Btn" (a toggle or a choice); per screen row "<name>Row" holding
// "<name>Caption" and "<name>Btn"; the sheet that opens over a panel adds
// "<prefix>OptionsPanel" and "<prefix>OptionsBackBtn". Depends on engine/ui, the catalogue
// and game/scenes/scene_ui.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/settings/options_catalogue.h"

namespace game {

class OptionsPage : public engine::Component {
 public:
  struct Row {
    const Option* option = nullptr;        // null for a screen row
    const OptionScreen* screen = nullptr;  // null for an option's row
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Text> value;  // the value label, or the toggle's or choice's caption
    engine::Ref<engine::Text> caption;
    OptionGroup group() const { return option ? option->group : screen->group; }
  };

  std::vector<Row> rows;
  std::vector<OptionGroup> groups;
  std::vector<engine::Ref<engine::GameObject>> tabMarks;  // one per group
  int rowsPerPage = 1;

  /// Shows the first page of groups[index].
  void showGroup(size_t index);
  /// Moves by `delta` pages within the shown group, staying on its first or last.
  void turnPage(int delta);
  /// Moves a slider by `steps` steps; flips a toggle; moves a choice to its next caption. A value
  /// the option refuses is not taken; its row says why.
  void change(const Option& option, int steps);
  /// Stores the defaults of the shown group.
  void resetShownGroup();
  /// Reads every shown value from the store again (another panel may have changed it).
  void refresh();

  size_t shownGroup() const { return group_; }
  int shownPage() const { return page_; }

  void onEnable() override { refresh(); }

 private:
  std::vector<const Row*> rowsOfShownGroup() const;
  void sayOnRow(const Option& option, const std::string& refusal);
  void layOut();
  size_t group_ = 0;
  int page_ = 0;
};

/// Builds the page filling `parent` (a rect of `size` reference units) and returns it.
OptionsPage& buildOptionsPage(engine::Transform& parent, engine::Vec2 size);

/// A hidden panel "<prefix>OptionsPanel" on `canvas` holding an OPTIONS window with the page and a
/// "<prefix>OptionsBackBtn" that hides it again; `opener` shows it. For the panels (pause, the
/// secondary screens' settings) that open the options over themselves.
engine::GameObject& buildOptionsSheet(engine::Transform& canvas, const std::string& prefix, engine::Button& opener);

}  // namespace game
