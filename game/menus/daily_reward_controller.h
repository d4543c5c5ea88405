// DailyRewardController: the daily reward panel of the main menu, a seven-day cycle of coin gifts.
// Each day button shows a claim mark on the day to collect, a claimed mark on days already collected
// in this cycle, or neither. Collecting pays the day's coins into "TotalCash" and shows the
// congratulations message; closing it advances "ClaimedDays", records the claim time in "sysString",
// hides the panel and returns to the main menu panel.
//
// A day is collectable only on a later local calendar date than the last claim (or when no readable
// claim time is stored), so a clock set back offers nothing; one opening of the menu pays at most once.
// Depends on engine core/ui, the saved keys and saved time, CoinsManager and MainMenuController.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/core/saved_time.h"

namespace game {

class DailyRewardController : public engine::Component {
 public:
  static constexpr int kCycleDays = 7;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> CongratulationsPanel;
  std::vector<engine::Ref<engine::Button>> DailyRewardBtns;  // day 1 to day 7
  std::vector<engine::Ref<engine::GameObject>> Claim;        // per day: collectable now
  std::vector<engine::Ref<engine::GameObject>> Claimed;      // per day: collected in this cycle

  /// The device's local wall clock; tests replace it to set "today".
  std::function<Ticks()> localClock = &localNow;

  /// Draws the day buttons from "ClaimedDays" and the last claim time.
  void start() override;

  /// The collectable day's button: pays `reward` coins and shows the message. Ignored unless a day
  /// is collectable and nothing was collected since the menu opened.
  void RewardAddBtnAction(int reward);
  /// Closes the message and completes the claim collected before; ignored without one.
  void OK();

  /// Whether a claim stored as `sysStringText` leaves a day to collect at local time `now`.
  static bool canCollect(std::string_view sysStringText, Ticks now);

 private:
  enum class Claiming { Waiting, Collected, Done };

  void drawDay(size_t day, int claimedDays, bool collectable);

  int day_ = 0;  // "ClaimedDays" as read at the start, in range
  bool collectable_ = false;
  Claiming claiming_ = Claiming::Waiting;
};

}  // namespace game
