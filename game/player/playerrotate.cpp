/*
 * Adds up look input into a yaw angle, applies it to a base rotation and eases the object toward
 * the result each frame. The same update settles the cursor and the back key, which share one key
 * press but split it by device. Climbing replaces the base rotation, so later yaw counts from the
 * ladder's facing.
 */
#include "game/player/playerrotate.h"

#include "engine/input/input.h"
#include "game/gameplay/game_manager.h"
#include "game/player/playercontroller.h"
#include "game/settings/control_settings.h"
#include "game/settings/touch_layout_editor.h"

namespace game {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kSmoothRate = 25.0f;
constexpr float kCrawlingTimeScale = 0.5f;  // below this a panel holds the game (pause, offers)
}  // namespace

float ClampAngle(float angle, float min, float max) {
  // Only one turn is taken off: with limits of -360 and 360, 365 becomes 5, but 725 becomes 365
  // and is clamped to 360.
  if (angle < -kFullTurn) angle += kFullTurn;
  if (angle > kFullTurn) angle -= kFullTurn;
  return engine::clamp(angle, min, max);
}

void applyLookCursor(bool& stop) {
  using engine::Input;
  if (Input::touchScreen()) {  // no cursor to lock; Escape is the back key
    releaseLookCursor();
    return;
  }
  if (Input::backPressed() && !touchLayoutEditorShowing()) stop = !stop;
  // Without a player instance, input counts as active, so the cursor can still lock.
  const bool playerActive = !playercontroller::instance || playercontroller::instance->respondstoInput;
  const bool looking = !stop && engine::Time::timeScale() >= kCrawlingTimeScale && playerActive;
  Input::setCursorLockMode(looking ? engine::CursorLockMode::Locked : engine::CursorLockMode::Confined);
  Input::setCursorVisible(!looking);
}

void applyBackKey() {
  GameManager* level = GameManager::instance.get();
  if (!engine::Input::touchScreen() || !engine::Input::backPressed() || !level || level->levelSettled()) return;
  if (touchLayoutEditorShowing()) return;  // the back key closes the editor over the pause panel
  // The panel decides on resuming, since a low time scale alone could belong to another panel.
  const bool paused = level->PausePanel && level->PausePanel->activeSelf();
  if (paused) level->BtnAction("resume");
  else if (engine::Time::timeScale() >= kCrawlingTimeScale) level->BtnAction("pause");
}

void releaseLookCursor() {
  engine::Input::setCursorLockMode(engine::CursorLockMode::None);
  engine::Input::setCursorVisible(true);
}

// With a smoothFactor of 2, a 0.02 s frame gives 0.25; from 0.08 s on the clamp holds it at 1, so
// a slow frame cannot overshoot.
float lookSmoothing(float smoothFactor) { return engine::clamp01(kSmoothRate * engine::Time::deltaTime() / smoothFactor); }

void playerrotate::awake() { instance = this; }

void playerrotate::start() { originalRotation = transform().localRotation(); }

void playerrotate::update() {
  applyLookCursor(stop);
  applyBackKey();
  const bool aiming = engine::Input::getButton("Aim");
  sensitivityX = aiming ? aimSens : normalSens;
  rotationX = ClampAngle(rotationX + yawTurn(engine::Input::getAxis("Mouse X"), sensitivityX, aiming), minimumX, maximumX);
  if (climbing) {
    // Zeroing rotationX along with the new base keeps yaw gathered before the climb from being
    // added again afterwards.
    tRotation = originalRotation = engine::lookRotation(ladderforward, engine::kUp);
    rotationX = 0.0f;
  } else {
    tRotation = originalRotation * engine::angleAxis(rotationX, engine::kUp);
  }
  transform().setLocalRotation(engine::slerp(transform().localRotation(), tRotation, lookSmoothing(smoothFactor)));
}

void playerrotate::onDisable() { releaseLookCursor(); }

}  // namespace game
