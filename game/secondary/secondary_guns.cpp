// The secondary gun shop's five guns with their editor values and models.
#include "game/secondary/secondary_guns.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/art_meshes.h"

namespace game {
namespace {

// Turns a constant table of five guns into shared GunsData assets. makeSecondaryGuns copies each
// row into a new object and wraps its mesh name in two prefabs, while secondaryGuns keeps one such
// set for the whole process. Table order is the gun index.
struct GunValues {
  const char* name;
  const char* model;
  int price;
  float damage, fireRate, mobility, ammo, range;
};

// The first gun is owned from the start: a new player always has a gun to choose.
constexpr GunValues kGuns[] = {
    {"PISTOL", "pistol", 0, 30, 45, 90, 25, 30},
    {"SHOTGUN", "shotgun", 800, 85, 25, 60, 20, 20},
    {"RIFLE", "rifle", 1500, 55, 70, 65, 60, 65},
    {"SNIPER", "sniper", 2500, 95, 15, 40, 15, 100},
    {"MACHINE GUN", "machinegun", 4000, 65, 95, 30, 100, 70},
};

engine::Prefab modelOf(const std::string& objectName, const char* model) {
  // The lambda runs after this function has returned, so it holds its own copies of both strings.
  return {objectName, [objectName, mesh = std::string(model)]() -> engine::GameObject& {
            engine::GameObject& o = engine::GameObject::create(objectName);
            o.addComponent<engine::MeshRenderer>(gunModelMesh(mesh), engine::Material::make({1, 1, 1, 1}));
            return o;
          }};
}

}  // namespace

std::vector<std::shared_ptr<GunsData>> makeSecondaryGuns() {
  std::vector<std::shared_ptr<GunsData>> guns;
  for (const GunValues& v : kGuns) {
    auto gun = std::make_shared<GunsData>();
    gun->Name = v.name;
    // Both prefabs use the same mesh and differ in object name, such as "Shop PISTOL" and
    // "PISTOL".
    gun->SelectionModel = modelOf(std::string("Shop ") + v.name, v.model);
    gun->GamePlayModel = modelOf(v.name, v.model);
    gun->Price = v.price;
    // Price alone decides ownership: 0 makes the pistol unlocked and selected, while 800 leaves
    // the shotgun locked.
    gun->IsUnlocked = gun->Selected = v.price == 0;
    gun->locked = !gun->IsUnlocked;
    gun->Damage = v.damage;
    gun->FireRate = v.fireRate;
    gun->Mobility = v.mobility;
    gun->Ammo = v.ammo;
    gun->Range = v.range;
    guns.push_back(std::move(gun));
  }
  return guns;
}

const std::vector<std::shared_ptr<GunsData>>& secondaryGuns() {
  // Built on the first call; the list is const but the guns it points to are not, so changes to
  // them last.
  static const std::vector<std::shared_ptr<GunsData>> guns = makeSecondaryGuns();
  return guns;
}

}  // namespace game
