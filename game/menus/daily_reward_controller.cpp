// The daily reward panel: day marks drawn once per opening, the claim in two steps (pay, then close).
#include "game/core/scene_objects.h"
#include "game/menus/daily_reward_controller.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/coins_manager.h"
#include "game/menus/main_menu_controller.h"

namespace game {
namespace {

// Saved moments are never before year 1, so whole days are a plain division.
Ticks calendarDay(Ticks local) { return local / kTicksPerDay; }

int savedClaimedDays() { return guardIndex(keys::ClaimedDays.get(), DailyRewardController::kCycleDays, "claimed-days"); }

// The mark of `day` in a per-day table the scene may have left short.
void showMark(const std::vector<engine::Ref<engine::GameObject>>& marks, size_t day, bool on) {
  if (day < marks.size()) show(marks[day], on);
}

}  // namespace

bool DailyRewardController::canCollect(std::string_view sysStringText, Ticks now) {
  const std::optional<Ticks> lastClaim = decodeSysString(sysStringText);
  if (!lastClaim) {
    if (!sysStringText.empty())
      engine::logWarning("PREFS: the saved claim time \"{}\" is unreadable; the next day is collectable",
                         sysStringText);
    return true;
  }
  return calendarDay(now) > calendarDay(*lastClaim);
}

void DailyRewardController::start() {
  day_ = savedClaimedDays();
  collectable_ = canCollect(keys::sysString.getOr(""), localClock());
  for (size_t i = 0; i < DailyRewardBtns.size(); ++i) drawDay(i, day_, collectable_);
}

void DailyRewardController::drawDay(size_t day, int claimedDays, bool collectable) {
  const int i = static_cast<int>(day);
  const bool toCollect = i == claimedDays && collectable;
  showMark(Claimed, day, i < claimedDays);
  showMark(Claim, day, toCollect);
  if (DailyRewardBtns[day]) DailyRewardBtns[day]->setInteractable(toCollect);
}

void DailyRewardController::RewardAddBtnAction(int reward) {
  if (!collectable_ || claiming_ != Claiming::Waiting) return;
  claiming_ = Claiming::Collected;
  if (MainMenuController::instance) MainMenuController::instance->ClickEffect();
  CoinsManager::AddCoins(reward);
  // The marks stay as they are until the menu reopens; only the paid button stops taking presses.
  if (static_cast<size_t>(day_) < DailyRewardBtns.size() && DailyRewardBtns[day_])
    DailyRewardBtns[day_]->setInteractable(false);
  show(CongratulationsPanel, true);
}

void DailyRewardController::OK() {
  if (claiming_ != Claiming::Collected) return;
  claiming_ = Claiming::Done;
  saveClaimTime(localClock());
  const int next = savedClaimedDays() + 1;
  keys::ClaimedDays.set(next == kCycleDays ? 0 : next);
  MainMenuController* menu = MainMenuController::instance.get();
  if (menu) menu->ClickEffect();
  show(CongratulationsPanel, false);
  gameObject().setActive(false);
  if (menu) {
    show(menu->MainMenuPanel, true);
    menu->UpdateCashTexts();
  }
}

}  // namespace game
