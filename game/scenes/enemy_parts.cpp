#include "game/scenes/enemy_parts.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/kill_popup.h"

namespace game {

using engine::GameObject;
using engine::Vec4;

GameObject& enemyPart(const std::string& name, GameObject& root, engine::Primitive shape, const engine::Vec3& at,
                      const engine::Vec3& scale, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = GameObject::create(name, &root.transform());
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(shape), material);
  return o;
}

GameObject& zoneShape(const EnemyZone& zone, GameObject& root, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = enemyPart(zone.name, root, zone.shape, zone.at, zone.scale, material);
  if (zone.shape == engine::Primitive::Capsule) o.addComponent<engine::CapsuleCollider>();
  else o.addComponent<engine::SphereCollider>();
  return o;
}

GameObject& hitZone(const EnemyZone& zone, GameObject& root, const std::shared_ptr<engine::Material>& material) {
  GameObject& o = zoneShape(zone, root, material);
  o.setTag(zone.name);
  o.addComponent<BodyPartsDamage>().DamageMultiplayer = zone.multiplier;
  return o;
}

namespace {

engine::Prefab drop(const std::string& name, const Vec4& paint) {
  auto material = engine::Material::make(paint);
  return engine::Prefab{name, [name, material]() -> GameObject& {
                          GameObject& item = GameObject::create(name);
                          item.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::Primitive::Cube), material);
                          item.transform().setLocalScale({0.35f, 0.25f, 0.25f});
                          return item;
                        }};
}

}  // namespace

// Stand-ins for the pickups: an ammunition box and a first-aid kit, alike but for their paint.
const std::vector<engine::Prefab>& enemyDrops() {
  static const std::vector<engine::Prefab> items{drop("AmmoDrop", {0.3f, 0.34f, 0.2f, 1}),
                                                 drop("HealthDrop", {0.85f, 0.85f, 0.8f, 1})};
  return items;
}

engine::Prefab killPopup() {
  return engine::Prefab{"KillPopup", []() -> GameObject& {
                          GameObject& popup = GameObject::create("KillPopup");
                          popup.addComponent<engine::RectTransform>().setSizeDelta({240, 80});
                          popup.addComponent<KillPopup>();
                          engine::createText("Text", popup.transform(), "KILL", 44, {240, 80}).setColor({1, 0.2f, 0.15f, 1});
                          return popup;
                        }};
}

}  // namespace game
