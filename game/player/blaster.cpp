#include "game/player/blaster.h"

#include "engine/input/input.h"

namespace game {

const engine::MessageTable* blaster::messageTable() const {
  static const engine::MessageTable table =
      engine::MessageTable::inherit(GunBase::messageTable()).on("AimToggle", &blaster::AimToggle);
  return &table;
}

void blaster::update() {
  reloadOnInput();
  // Once per press: flipping every frame the button is held would flicker at the frame rate.
  if (engine::Input::getButtonDown("Aim")) AimToggle();
  followFields(true);
  reportMagazine();
  grenadeOnInput();
  meleeOnInput();
  pose(isAiming, 2.0f * speed * engine::Time::deltaTime());
  const bool trigger = triggerInput();
  checkAmmunition(trigger);
  fireIfAsked(trigger);
}

}  // namespace game
