#include "game/actors/body_parts_damage.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"

namespace game {

namespace {

using engine::GameObject;

template <class T> T* componentOnTagged(const char* tag) {
  GameObject* o = GameObject::findWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}

template <class T> void enableOnTagged(const char* tag) {
  if (T* c = componentOnTagged<T>(tag)) c->setEnabled(true);
}

}  // namespace

void BodyPartsDamage::awake() { controller = getComponentInParent<EnemyDamageController>(); }


void BodyPartsDamage::Damage(float) {
  if (gameObject().tag() == "Head" || !controller) return;
  controller->DamageMain(kShotDamage * DamageMultiplayer);
}

void BodyPartsDamage::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() == "ActionBullet") {
    headShotContact();
  } else if (controller) {
    controller->DamageMain(kContactDamage * DamageMultiplayer);
  }
}

// The bullet camera ends here whichever zone the bullet reached first: the bullet goes, the main
// view, the player's control and the fire button come back at full speed, and the enemy dies as a
// head shot.
void BodyPartsDamage::headShotContact() {
  if (GameObject* bullet = GameObject::findWithTag("ActionBullet")) GameObject::destroy(*bullet);
  enableOnTagged<engine::Camera>("MainCamera");
  enableOnTagged<playercontroller>("Player");
  engine::Time::setTimeScale(1.0f);
  raycastfire::GunCameraState = true;  // the arms come back with the view
  if (controller) controller->HeadShot();
  engine::Ref<engine::TouchButton> fireButton = componentOnTagged<engine::TouchButton>("FireButton");
  if (fireButton) fireButton->setEnabled(true);
  startCoroutine(raycastfire::AutoShootActive());
  startCoroutine(falseBulletClonned(fireButton));
}

engine::Task BodyPartsDamage::falseBulletClonned(engine::Ref<engine::TouchButton> fireButton) {
  co_await engine::WaitForSeconds(kFireButtonBackSeconds);
  if (fireButton) fireButton->gameObject().setActive(true);
  raycastfire::BulletClonned = false;
}

const engine::MessageTable* BodyPartsDamage::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("Damage", &BodyPartsDamage::Damage);
  return &table;
}

}  // namespace game
