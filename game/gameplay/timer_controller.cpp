#include "game/gameplay/timer_controller.h"

#include <cmath>

#include "game/core/counter_text.h"
#include "game/gameplay/game_manager.h"

namespace game {

void TimerController::onEnable() { instance = this; }

void TimerController::start() {
  // The level controller usually starts the clock first; if not, the bar measures from here.
  if (RecordTime <= 0.0f) RecordTime = GameTime;
}

void TimerController::StartTimer(float gameTime) {
  isStart = true;
  GameTime = gameTime;
  RecordTime = gameTime;  // so the bar starts full whichever before-first-frame hook runs first
  if (TimerObject) TimerObject->setActive(true);
}

void TimerController::StopTimer() {
  isStart = false;
  timeOver = false;
}

engine::Task TimerController::StartAnimation() {
  co_await engine::WaitForSeconds(1.0f);
}

void TimerController::update() {
  if (!isStart || timeOver) return;
  GameTime -= engine::Time::deltaTime();
  minutes = GameTime / 60.0f;
  seconds = std::fmod(GameTime, 60.0f);
  consumeTime = RecordTime > 0.0f ? GameTime / RecordTime : 0.0f;
  if (TimerText) TimerText->setText(clockText(static_cast<int>(minutes), static_cast<int>(seconds)));
  if (TimeImage)
    if (auto* bar = TimeImage->getComponent<engine::UiImage>()) bar->setFillAmount(consumeTime);
  if (GameTime <= 0.0f && onceFail) {
    onceFail = false;
    timeOver = true;
    if (GameManager::instance) GameManager::instance->LevelFail();
  }
}

}  // namespace game
