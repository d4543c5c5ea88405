// The main menu's gun shop as the menu scene builds it: the "GunsSelectionPanel" (its
// GunSelectionController wired to every widget) and the 3D display `guns` that shows the gun on
// show turning slowly on a stand, for a menu camera at (0, 1.6, 0) looking along +Z.
// Layout (1920x1080 reference, inside the safe area): the gun list on the left, name, rating bars,
// price and BUY / WATCH AD / SELECT on the right, back and coins along the top; the middle third is
// left to the model. The way onward is only SELECT (GunSelectionBtnAction("start")); back runs
// WeaponSelectionToBack then WeaponSelectionToBackfun. WATCH AD pays reward 1 and "+500 COINS"
// reward 0, each through a RewardManager on its button.
// Depends on engine core/ui/render, the gun roster and models, the scene look, the reward components
// and MainMenuController (reached through its instance at tap time).
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/player/gun_roster.h"

namespace game {

/// Where the display stands: 3.3 m in front of the menu camera; the stand is a little below its eye line.
inline constexpr engine::Vec3 kGunDisplayPosition{0.0f, 1.75f, 3.3f};
/// The longest side of every gun model on the display, metres.
inline constexpr float kGunDisplaySize = 1.4f;

/// The models' container "guns", inactive until the shop opens: one inactive, turning model per
/// gun of `roster`, by gun index ("Gun0", "Gun1", ...), each with its paintable "Model" child, and
/// the stand.
engine::GameObject& buildGunDisplay(const GunRoster& roster);

/// The inactive "GunsSelectionPanel" under the menu canvas, its controller showing the models of
/// `display` (built by buildGunDisplay from the same roster).
engine::GameObject& buildGunShopPanel(engine::Transform& canvas, engine::GameObject& display,
                                      const GunRoster& roster);

/// The panel's coin label, for MainMenuController::TotalCashTexts.
engine::Text& gunShopCashText(engine::GameObject& panel);

}  // namespace game
