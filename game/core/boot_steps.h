// The boot steps that open the game: LoadLevel loads "StartGame" 6 s after it starts; StartGameTo
// asks the ad service to load its adverts and loads "Splash" in the background 7 s after it starts
// (both in scaled time). Depends on engine core and the ads manager.
#pragma once

#include "engine/core/engine.h"

namespace game {

class LoadLevel : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 6.0f;
  void start() override;

 private:
  engine::Task Delay();
};

class StartGameTo : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 7.0f;
  void start() override;
  /// Run by name kDelaySeconds after the start: loads "Splash", activation allowed.
  void LoadGame();
  const engine::MessageTable* messageTable() const override;
};

}  // namespace game
