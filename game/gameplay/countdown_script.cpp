#include "game/gameplay/countdown_script.h"

#include "game/gameplay/game_manager.h"
#include "game/gameplay/reward_intersitial_ad_controller.h"

namespace game {

void CountdownScript::start() { startCoroutine(countdown()); }

engine::Task CountdownScript::countdown() {
  count = 6;
  for (;;) {
    if (countdownText) countdownText->setText(count > 0 ? std::to_string(count) : "0");
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (count <= 0) break;
    --count;
  }
  auto manager = GameManager::instance;
  if (!manager || !manager->RevivePanel) co_return;
  if (auto* ad = manager->RevivePanel->getComponent<RewardIntersitialAdController>()) ad->ShowRewardedInterstitialAd();
}

}  // namespace game
