// GunSelectionController: the gun shop of the main menu, on the "GunsSelectionPanel". It shows one
// gun at a time (its 3D model, name, five rating bars that fill over a second, and either SELECT for
// an owned gun or the price with BUY and WATCH AD for a locked one), sells guns for "TotalCash" and
// unlocks the gun on show when a rewarded advert pays for it (through `instance`).
// Every gun shown is stored in "SelectedGun" at once, owned or not; the way onward is only through
// SELECT, and the level start equips only an owned gun. A new gun on show stops the bar animations
// still running for the previous one, so the bars always end at the values of the gun on show.
// Depends on engine core/ui/render, the saved keys and MainMenuController (coin labels).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/task.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class GunSelectionController : public engine::Component {
 public:
  /// The shop on show; set before the first frame and whenever it is enabled.
  static inline engine::Ref<GunSelectionController> instance;

  // Set by the scene builder; per-gun tables are indexed by gun number.
  std::vector<engine::Ref<engine::GameObject>> Guns;  // the models, all children of one container
  std::vector<engine::Ref<engine::Button>> GunsBtns;  // each button's first child is its highlight
  std::vector<std::string> GunsName;
  std::vector<int> GunsPrice;
  engine::Ref<engine::UiImage> RangeSlider, DamageSlider, FireRateSlider, ScopeSlider, AmmoRateImage;
  // Percentage labels: DamageValue, Firerate and Rangetext show their bars, Mobility the scope bar,
  // Ammo the ammunition bar.
  engine::Ref<engine::Text> DamageValue, Firerate, Mobility, Ammo, Rangetext;
  std::vector<float> Range, Damage, FireRate, Scope, AmmoRate;  // 0 to 100
  engine::Ref<engine::GameObject> BuyBtn;
  engine::Ref<engine::GameObject> SelectBtn;
  engine::Ref<engine::GameObject> rwdgunsbtn;
  engine::Ref<engine::Text> GunPriceText;  // its parent is the price tag, shown and hidden whole
  engine::Ref<engine::Text> GunNameText;

  void start() override;
  void onEnable() override;

  /// Shows gun `index` and stores it in "SelectedGun"; an owned gun also goes to "ShowGun".
  void GunsBtn(int index);
  /// Buys the gun on show when "TotalCash" covers its price; otherwise nothing changes.
  void BuyNow();
  /// The rewarded advert for a gun: the gun on show becomes owned and selected, no coins change.
  void Rewardeguns();
  /// Shows the models' container again (after a dialog hid it).
  void OK();
  /// Shows the gun on show as owned and selects it; writes no unlock.
  void GunUnlockedCongratulations();
  /// Makes `NewMat` the material of every paintable part of the display.
  void PaintGun(const std::shared_ptr<engine::Material>& NewMat);
  /// Fills `img` from 0 to `value` (0 to 1) at one bar per second of scaled time, refreshing the
  /// five percentage labels each frame.
  engine::Task SmoothSpecificationValueChange(engine::Ref<engine::UiImage> img, float value);

  void setPaintParts(std::vector<engine::Ref<engine::GameObject>> parts) { PainPArts = std::move(parts); }
  /// The gun on show.
  int shownGun() const { return pointer; }

 private:
  /// Guns every per-gun table has an entry for.
  int gunCount() const;
  bool owned(int index) const;
  void showBars(int index);
  void showAsOwned();
  void showAsLocked(int index);
  void showModelAndHighlight(int index);
  void refreshLabels();
  void showContainer();

  int pointer = 0;
  std::vector<engine::Ref<engine::GameObject>> PainPArts;
  std::vector<engine::TaskId> barAnimations_;
};

}  // namespace game
