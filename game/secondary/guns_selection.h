// GunsSelection: the secondary gun shop. It shows one gun of `gunData` at a time (a copy of its
// shop model on that gun's display point, its name, five rating bars that fill with their
// percentage labels, the lock marks of the gun buttons, and either SELECT for an owned gun or the
// price with BUY and the rewarded advert for a locked one). Previous and next wrap around; a gun
// button picks directly. Buying spends "Coins"; ownership stays on the GunsData assets in memory.
// NEXT records the gameplay choice on the assets (`Selected`) and in `currentGun`.
// Depends on engine core/ui, the saved keys, GunsData and MainMenuSound.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/train/gun_data.h"

namespace game {

class GunsSelection : public engine::Component {
 public:
  /// The gun on show; kept across scenes, read by the gameplay gun spawner.
  static inline int currentGun = 0;
  /// The shop of the current scene; set when enabled.
  static inline engine::Ref<GunsSelection> Instance;

  // Set by the scene builder; per-gun tables are indexed by gun number.
  std::vector<std::shared_ptr<GunsData>> gunData;
  engine::Ref<engine::Text> GunName, PriceText, GunsPrice;  // PriceText shows and hides with GunsPrice
  std::vector<engine::Ref<engine::Transform>> GunsSpawnPoint;
  std::vector<engine::Ref<engine::GameObject>> GunButtons;  // each with a child named "Lock"
  engine::Ref<engine::GameObject> BuyButton, rwdgunbtn, SelectButton;
  engine::Ref<engine::UiImage> DamageImage, FireRateImage, MobilityImage, AmmoImage, RangeImage;
  engine::Ref<engine::Text> DamageValueText, FireRateText, MobilityText, AmmoText, RangeText;
  engine::Ref<engine::GameObject> MainMenu, ModeSelection;  // panels

  void onEnable() override;

  void onClickNext();
  void onClickPrev();
  /// A gun button: shows gun `num` (a number outside the table is refused).
  void SelectGuns(int num);
  /// Buys the gun on show when "Coins" covers its price; otherwise only redraws it.
  void BuyGuns();
  /// The rewarded advert's unlock of the gun on show; no coins change.
  void rewardedGuns();
  /// On to the mode screen, choosing the gun on show for gameplay when it is owned.
  void NextButton();
  void Back();
  void BtnSound();

  /// The model copy on show (null when none).
  engine::GameObject* shownModel() const { return GunsSpawnModel.get(); }

 private:
  int gunCount() const;
  GunsData* gunOnShow() const;
  void showGun();
  void removeModel();
  void showModel(const GunsData& gun);
  void showLockMarks();
  void startBars(const GunsData& gun);
  void showOwned(bool owned, const GunsData& gun);
  engine::Task fillBar(engine::Ref<engine::UiImage> bar, engine::Ref<engine::Text> label, float value);

  engine::Ref<engine::GameObject> GunsSpawnModel;
  std::vector<engine::TaskId> barAnimations_;
};

}  // namespace game
