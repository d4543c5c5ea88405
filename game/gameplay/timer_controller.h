// TimerController: the mission clock. Counts the level's time down in scaled seconds, shows it as
// "mm:ss" and as a draining bar, and reports failure to the level controller once when it runs out.
// Lives on the GameManager's object. Depends on engine core/ui and GameManager.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class TimerController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TimerObject;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::GameObject> TimeImage;  // carries the fill image

  static inline engine::Ref<TimerController> instance;
  float GameTime = 0.0f;
  bool isStart = false;
  bool timeOver = false;
  bool onceFail = true;

  void StartTimer(float gameTime);
  void AddTime(int time) { GameTime += static_cast<float>(time); }
  void StopTimer();
  engine::Task StartAnimation();

  /// The bar's fill: remaining over full time (unclamped; the image clamps).
  float fill() const { return consumeTime; }

  void onEnable() override;
  void start() override;
  void update() override;

 private:
  float minutes = 0.0f;
  float seconds = 0.0f;
  float consumeTime = 1.0f;
  float RecordTime = 0.0f;
};

}  // namespace game
