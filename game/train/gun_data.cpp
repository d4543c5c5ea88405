/*
 * Turns the gun roster and a JSON extras file into shared gun records. Each roster gun first
 * becomes a complete record with defaults, then the file's entry at the same index may override
 * mobility, locked and selected, and ownership is derived last from the final locked value.
 * Because the defaults are in place first, an absent file still yields a full table.
 * gunsDataAssets runs this once and hands the same records to its callers.
 */
#include "game/train/gun_data.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/app_paths.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/data_file.h"

namespace game {
namespace {

constexpr float kDefaultMobility = 50.0f;

/// A copy of the roster gun's model under a root named `name`; a plain root when the model is unknown.
engine::Prefab modelPrefab(const std::string& name, const std::string& model) {
  // Obtained once here and captured by the lambda, so the roots it builds share one mesh and one
  // material.
  std::shared_ptr<engine::Mesh> mesh = gunModelMesh(model);
  std::shared_ptr<engine::Material> paint = engine::Material::make(engine::Vec4(1.0f));
  return engine::Prefab{name, [name, mesh, paint]() -> engine::GameObject& {
                          engine::GameObject& root = engine::GameObject::create(name);
                          if (mesh) root.addComponent<engine::MeshRenderer>(mesh, paint);
                          return root;
                        }};
}

GunsData fromRoster(const GunStats& gun) {
  GunsData d;
  d.Name = gun.name;
  d.SelectionModel = modelPrefab(gun.name + " Display", gun.model);
  d.GamePlayModel = modelPrefab(gun.name + " Gameplay", gun.model);
  d.Price = gun.price;
  d.locked = gun.price > 0;
  d.Damage = gun.ratings.Damage;
  d.FireRate = gun.ratings.FireRate;
  d.Ammo = gun.ratings.AmmoRate;
  d.Range = gun.ratings.Range;
  d.Mobility = kDefaultMobility;
  return d;
}

void applyExtras(GunsData& d, const data::Json& entry, const data::Checker& check, const std::string& field) {
  if (!entry.is_object()) {
    check.problem(field, "not an object");
    return;
  }
  // The record's present value is passed as the fallback, so an entry without the key keeps what
  // the roster step set.
  d.Mobility = check.number(entry, field, "mobility", 0.0f, 100.0f, d.Mobility);
  d.locked = check.whole(entry, field, "locked", 0, 1, d.locked ? 1 : 0) == 1;
  d.Selected = check.whole(entry, field, "selected", 0, 1, d.Selected ? 1 : 0) == 1;
}

}  // namespace

std::vector<GunsDataAsset> makeGunsData(const GunRoster& roster, const std::string& extrasPath) {
  std::vector<GunsDataAsset> records;
  for (const GunStats& gun : roster.guns) records.push_back(std::make_shared<GunsData>(fromRoster(gun)));
  // Gun 0 is marked before the extras are read, so its own entry can still clear the mark.
  if (!records.empty()) records.front()->Selected = true;
  const data::Checker check(extrasPath);
  const std::optional<data::Json> file = data::readJsonFile(extrasPath);
  const data::Json* list = file ? check.member(*file, "", "guns", true) : nullptr;
  if (list && !list->is_array()) check.problem("guns", "not a list");
  if (list && list->is_array()) {
    // Entries follow the roster's order; one past its end has no gun to describe.
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string field = data::fieldName("guns", i);
      if (i >= records.size()) {
        check.problem(field, "no gun of that index in the roster");
        continue;
      }
      applyExtras(*records[i], (*list)[i], check, field);
    }
  }
  // Must follow the extras, which can change locked; derived earlier, it could leave a gun both
  // owned and shown as locked.
  for (const GunsDataAsset& r : records) r->IsUnlocked = !r->locked;
  return records;
}

std::string gunDataPath() { return appPaths().dataDir + "/gun_data.json"; }

const std::vector<GunsDataAsset>& gunsDataAssets() {
  // A function-local static is initialised once, even when first calls run concurrently. The
  // vector is const, but the records it points to stay writable.
  static const std::vector<GunsDataAsset> assets = makeGunsData(loadGunRoster(gunRosterPath()), gunDataPath());
  return assets;
}

}  // namespace game
