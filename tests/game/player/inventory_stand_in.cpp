// The inventory's frame hooks, empty, so this folder's tests can give the grenade thrower a real
// weaponselector to count grenades on. The inventory's own behaviour is not under test here; drop
// this file once the game library defines these hooks itself.
#include "game/player/weaponselector.h"

namespace game {

void weaponselector::awake() {}
void weaponselector::start() {}
void weaponselector::update() {}

}  // namespace game
