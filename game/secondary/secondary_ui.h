// Pieces the secondary screens' builders share: a tap that plays the menu click first, the "Lock"
// mark laid over a button (it takes the taps while it shows), and the "Coins" label.
// Depends on engine/ui, scene_ui.h and the saved keys.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

/// Keeps its Text on the saved "Coins": set when shown and whenever refresh() is called.
class CoinsText : public engine::Component {
 public:
  void onEnable() override { refresh(); }
  void refresh();
};

namespace secondary_ui {

/// The button runs `action` when tapped.
void onTap(engine::Button& button, std::function<void()> action);
/// The same after the menu click.
void onTapWithClick(engine::Button& button, std::function<void()> action);
/// A dark "Lock" overlay over the whole of `button`, captioned `caption`.
engine::GameObject& lockMark(engine::Button& button, const std::string& caption);
/// A coin counter pinned to the top right of `parent`.
CoinsText& coinsLabel(engine::Transform& parent);
/// A "BACK" button pinned to the top left of `parent`.
engine::Button& backButton(engine::Transform& parent);
/// A screen title at the top centre of `parent`.
void title(engine::Transform& parent, const std::string& text);

}  // namespace secondary_ui
}  // namespace game
