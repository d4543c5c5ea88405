// What the game does when the player turns away: AppLifecycle listens to the platform's focus
// reports (window focus, minimising, a phone sending the app to the background). On losing focus a
// level being played opens its pause panel through its own pause path and every sound is held; on
// regaining it the sound goes on and a level stays paused until the player taps RESUME (a menu
// simply carries on). The same notion of "a level being played" keeps paced adverts out of play,
// and startAdPacing puts the pacing rules on the ads manager.
// Depends on engine/platform, engine/audio, game/gameplay (GameManager), game/train (TrainMission)
// and game/services (AdsManager, AdPacer).
#pragma once

#include "engine/core/engine.h"

namespace game {

/// A gameplay level or train mission in play: time running and none of its panels (pause, complete,
/// failed, revive offer, briefing, loading) up.
bool levelInActivePlay();

/// Opens the pause panel of the level in play; false when no level is being played.
bool pauseLevelInPlay();

class AppLifecycle final : public engine::EngineSystem {
 public:
  /// Subscribes to the engine's Platform (none: nothing is ever reported).
  explicit AppLifecycle(engine::Engine& engine);
  ~AppLifecycle() override;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

 private:
  void focusChanged(bool focused);

  engine::Engine& engine_;
  int listener_ = 0;
};

/// Paces the ads manager's full-screen adverts (ad_pacing.h): the first session is the first run of
/// a fresh install, remembered in the preference store. Does nothing without an ads manager.
void startAdPacing(engine::Engine& engine);

}  // namespace game
