// playerrotate: the yaw of the first-person view. On the player's root object it turns the whole
// player about world up from the "Mouse X" look axis (a lower sensitivity while "Aim" is held),
// smoothing toward the target (the control settings scale the turn); while playercontroller says the player climbs, it faces the ladder
// instead and the yaw goes on from there. It also keeps the cursor locked for looking while the
// game runs (Escape frees it) and, on a touch screen, where there is no cursor, makes the back key
// (Escape) pause and resume the level. Depends on engine core/input and the level controller.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/mathx.h"

namespace game {

/// `angle` brought once into [-360, 360] by a turn either way, then clamped to [min, max].
float ClampAngle(float angle, float min, float max);

/// The look components' cursor rule: Escape going down flips `stop`; the cursor is locked for
/// looking unless `stop` is set, the game is paused or slowed to a crawl (a panel is up), or the
/// player no longer takes input. A touch screen has no cursor: it stays free and Escape is the
/// back key (applyBackKey).
void applyLookCursor(bool& stop);
/// The back key on a touch screen, as phone players expect: going down in a level in play it
/// pauses (BtnAction "pause"), on the pause panel it resumes (BtnAction "resume"). Under any other
/// panel (the revive offer, the results), or once the level is over, it does nothing.
void applyBackKey();
/// Gives the cursor back, as when the view goes away with its scene.
void releaseLookCursor();

/// The fraction of the way a look component turns toward its target this frame.
float lookSmoothing(float smoothFactor);

class playerrotate : public engine::Component {
 public:
  static inline engine::Ref<playerrotate> instance;
  float minimumX = -360.0f, maximumX = 360.0f;
  float aimSens = 2.0f;
  float normalSens = 6.0f;
  bool climbing = false;                               // written by playercontroller every frame
  engine::Vec3 ladderforward{0.0f, 0.0f, 1.0f};        // written by playercontroller
  engine::Quat tRotation = engine::kIdentity;
  engine::Quat originalRotation = engine::kIdentity;  // replaced by the ladder's facing on a climb

  float yaw() const { return rotationX; }

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  float sensitivityX = 6.0f;
  float rotationX = 0.0f;
  bool stop = false;
  float smoothFactor = 2.0f;
};

}  // namespace game
