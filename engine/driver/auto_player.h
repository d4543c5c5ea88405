// AutoPlayer: a bot for soak runs and benchmarks (--autoplay). It plays through the same paths as a
// player and the scripted driver — Input injection for walking ("Horizontal"/"Vertical"), looking
// ("Mouse X"/"Mouse Y") and bursts of "Fire1", and the UI event system for tapping a random
// interactable button, slider or toggle now and then — so menus move on and levels get played.
// Its choices come from its own seeded generator and real frame time, so the same seed and frame
// times give the same play, and the game's own random sequence is left alone. Buttons whose name
// says Quit or Exit are never tapped: a soak run should not end itself.
// Depends on engine/core, engine/input, engine/ui.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace engine {

class Input;

class AutoPlayer : public EngineSystem {
 public:
  AutoPlayer(Engine& engine, uint64_t seed);

  /// Decides at the end of each frame what the next frames feed in.
  void endFrame() override;
  /// Widgets tapped so far.
  int taps() const { return taps_; }

 private:
  void walk(Input& input);
  void look(Input& input);
  void fire(Input& input);
  void tapSomething();

  Engine& engine_;
  Random random_;
  double walkUntil_ = 0.0;
  double lookUntil_ = 0.0;
  double fireUntil_ = 0.0;
  double tapAt_ = 0.0;
  bool firing_ = false;
  int taps_ = 0;
};

}  // namespace engine
