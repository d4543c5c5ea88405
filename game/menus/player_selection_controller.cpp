// The character panel: what shows for the character on show, and the two-step coin purchase.
#include "game/core/scene_objects.h"
#include "game/menus/player_selection_controller.h"

#include "engine/core/log.h"
#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/menus/main_menu_controller.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

/// Entry `index` of a per-character table the scene may have left short; `fallback` past its end.
template <class T>
T entry(const std::vector<T>& table, int index, T fallback = {}) {
  // The sign and range are checked before the cast to size_t, so a short table yields the fallback
  // (an unset reference, 0 or an empty string) instead of a read past its end.
  return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : fallback;
}

void fill(const engine::Ref<engine::UiImage>& bar, float stat) {
  if (bar) bar->setFillAmount(stat / 100.0f);
}

bool owned(int character) { return keys::PlayerUnlocked.get(character) == 1; }

void click() {
  if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
}

}  // namespace

// The container is found through the first model's parent, so that model must be set for any of
// the hiding and showing to work; callers skip a null.
engine::GameObject* PlayerSelectionController::modelsContainer() const {
  if (Players.empty() || !Players.front()) return nullptr;
  engine::Transform* parent = Players.front()->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// Switches the container and leaves each model's own active state alone, so turning it back on
// brings back the model that showModel chose.
void PlayerSelectionController::showModels(bool on) {
  if (engine::GameObject* container = modelsContainer()) container->setActive(on);
}

// Everything is switched off before the chosen entry goes on, so at most one model and one mark
// stay lit, whichever was shown before.
void PlayerSelectionController::showModel(int index) {
  for (const ObjectRef& model : Players) show(model, false);
  for (const ObjectRef& mark : HighLighters) show(mark, false);
  show(entry(Players, index), true);
  show(entry(HighLighters, index), true);
  if (PlayerNameText) PlayerNameText->setText(entry(PlayersName, index));
}

void PlayerSelectionController::showStats(int index) {
  fill(RangeSlider, entry(Range, index));
  fill(DamageSlider, entry(Damage, index));
  fill(FireRateSlider, entry(FireRate, index));
  fill(ScopeSlider, entry(Scope, index));
}

// The price tag has no field of its own; it is reached as the parent of the price text.
void PlayerSelectionController::showLocked(bool locked) {
  show(LockImage, locked);
  show(BuyBtn, locked);
  if (PlayerPriceText && PlayerPriceText->transform().parent())
    PlayerPriceText->transform().parent()->gameObject().setActive(locked);
}

void PlayerSelectionController::onEnable() {
  instance = this;
  // Written before the ownership check below, so the fallback to character 0 always lands on an
  // owned one.
  keys::PlayerUnlocked.set(0, 1);  // character 0 is always owned
  // An empty name list has no valid index to guard, so it goes straight to 0.
  int s = PlayersName.empty() ? 0 : guardIndex(keys::SelectedPlayer.get(), PlayersName.size(), "selected-player");
  if (!owned(s)) {
    engine::logWarning("PREFS: the saved character {} is not owned; showing character 0", s);
    s = 0;
  }
  pointer = s;  // the character on show is the one shown, so a purchase never acts on another
  showModels(false);
  showModel(s);
  showStats(s);
  showLocked(false);
  showModels(true);
  if (engine::Button* listButton = entry(PlayersBtns, s).get()) listButton->select();
}

void PlayerSelectionController::onDisable() {
  if (!Players.empty() && Players.front()) showModels(false);
}

void PlayerSelectionController::PlayersBtn(int index) {
  if (!isCharacter(index)) return;
  // The pointer moves even to a locked character, because Buy and BuyNow act on it. The saved
  // selection changes only for an owned one, so a character merely looked at is not stored.
  pointer = index;
  showModel(index);
  showStats(index);
  const bool locked = !owned(index);
  showLocked(locked);
  if (locked) {
    if (PlayerPriceText) PlayerPriceText->setText(std::to_string(entry(PlayersPrice, index)));
  } else {
    keys::SelectedPlayer.set(index);
  }
}

void PlayerSelectionController::Buy() {
  showModels(false);
  click();
  // The comparison is strict: with a price of 500, 500 coins open the confirmation and 499 the
  // message. Nothing is paid here, and the models stay hidden until OK or a completed BuyNow shows
  // them.
  show(keys::TotalCash.get() < entry(PlayersPrice, pointer) ? NotEnoughPanel : AreYouSurePanel, true);
}

void PlayerSelectionController::BuyNow() {
  if (!showing(AreYouSurePanel)) return;  // a stray press with no confirmation open buys nothing
  click();
  show(AreYouSurePanel, false);
  // Price and coins are read afresh instead of being carried over from Buy, so the balance cannot
  // go below zero through a stale check.
  const int price = entry(PlayersPrice, pointer);
  const int coins = keys::TotalCash.get();
  if (coins < price) {  // the coins changed since the confirmation opened
    // The models stay hidden on this path; OK closes the message and brings them back.
    show(NotEnoughPanel, true);
    return;
  }
  showModels(true);
  keys::PlayerUnlocked.set(pointer, 1);
  // 800 coins less a price of 500 stores 300. The new balance is saved before the cash texts are
  // told to update.
  keys::TotalCash.set(coins - price);
  if (MainMenuController::instance) MainMenuController::instance->UpdateCashTexts();
  showLocked(false);
  keys::SelectedPlayer.set(pointer);
}

void PlayerSelectionController::OK() {
  showModels(true);
  show(AreYouSurePanel, false);
  show(NotEnoughPanel, false);
}

// Only the selection is saved, so the unlock has to be stored by the time the panel is next
// enabled; otherwise onEnable falls back to character 0.
void PlayerSelectionController::NewPlayerUnlockedCongo() {
  click();
  show(NotEnoughPanel, false);
  showModels(true);
  showLocked(false);
  keys::SelectedPlayer.set(pointer);
}

}  // namespace game
