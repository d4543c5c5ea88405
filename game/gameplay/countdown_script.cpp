/*
 * Shows a once-a-second countdown in real time, then passes the revive offer to its advert or
 * closes it.
 */
#include "game/gameplay/countdown_script.h"

#include "game/accessibility/captions.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/reward_intersitial_ad_controller.h"

namespace game {

void CountdownScript::start() { startCoroutine(countdown()); }

engine::Task CountdownScript::countdown() {
  count = 6;
  for (;;) {
    if (countdownText) countdownText->setText(count > 0 ? std::to_string(count) : "0");
    showCue(Cue::Countdown);
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Tested after the wait, so 6 down to 0 each stay up for a second, about seven seconds in all.
    if (count <= 0) break;
    --count;
  }
  auto manager = GameManager::instance;
  if (!manager) co_return;
  auto* ad = manager->RevivePanel ? manager->RevivePanel->getComponent<RewardIntersitialAdController>() : nullptr;
  if (ad) ad->ShowRewardedInterstitialAd();
  else manager->CloseRevivePanel();  // no advert can play: as NO THANKS
}

}  // namespace game
