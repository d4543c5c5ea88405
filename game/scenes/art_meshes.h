// The game's primitive art, each mesh merged from coloured parts so it draws in one call: props
// (crate, barrel, shipping container), a humanoid, first-person arms and the guns — one model per
// gun of the roster, named there by its model name. Pivots sit where scenes want them: props and
// humanoids on the ground at their centre, guns at the grip with the barrel along +Z.
// Depends on engine/render (mesh, mesh_builder).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

std::shared_ptr<engine::Mesh> crateMesh(const Vec4& wood = {0.55f, 0.38f, 0.2f, 1.0f});
std::shared_ptr<engine::Mesh> barrelMesh(const Vec4& paint = {0.6f, 0.12f, 0.1f, 1.0f});
/// A 6 m shipping container with ribbed sides.
std::shared_ptr<engine::Mesh> containerMesh(const Vec4& paint = {0.15f, 0.35f, 0.6f, 1.0f});

struct HumanoidLook {
  Vec4 skin{0.86f, 0.67f, 0.52f, 1.0f};
  Vec4 shirt{0.25f, 0.32f, 0.2f, 1.0f};
  Vec4 trousers{0.2f, 0.22f, 0.18f, 1.0f};
  Vec4 boots{0.1f, 0.1f, 0.1f, 1.0f};
  bool helmet = true;
  float height = 1.8f;
};
/// A standing figure, feet at the origin, facing +Z.
std::shared_ptr<engine::Mesh> humanoidMesh(const HumanoidLook& look = {});

struct GunLook {
  float length = 0.7f;  // receiver to muzzle
  Vec4 body{0.15f, 0.15f, 0.16f, 1.0f};
  Vec4 furniture{0.35f, 0.25f, 0.15f, 1.0f};
  bool stock = true;
  bool scope = false;
};
std::shared_ptr<engine::Mesh> gunMesh(const GunLook& look = {});
/// Where the muzzle of `gunMesh(look)` is, in the gun's own space.
Vec3 gunMuzzle(const GunLook& look);
/// The gun models the roster can name ("pistol", "rifle", ...).
const std::vector<std::string_view>& gunModelNames();
/// A gun model split into the parts its behaviour moves or hides on their own. The body and the
/// magazine are in the gun's own space; the barrels spin about their own Z and sit at `barrelsAt`;
/// the belt is one cartridge mesh placed at each point of `belt` (the last round fed first); the
/// hand-held shell sits at `handShellAt`. Parts a model lacks are null (or empty).
struct GunModelParts {
  std::shared_ptr<engine::Mesh> body;
  std::shared_ptr<engine::Mesh> magazine;
  std::shared_ptr<engine::Mesh> barrels;
  Vec3 barrelsAt{0.0f};
  std::shared_ptr<engine::Mesh> cartridge;
  std::vector<Vec3> belt;
  std::shared_ptr<engine::Mesh> handShell;
  Vec3 handShellAt{0.0f};
  std::vector<Vec3> ejectionPorts;  // where casings leave, one per muzzle; none for the launcher
};
/// The parts of model `name`, built afresh; nothing for a name not in gunModelNames().
std::optional<GunModelParts> gunModelParts(std::string_view name);
/// The model called `name` whole, as it is carried, built afresh; null for a name not in gunModelNames().
std::shared_ptr<engine::Mesh> gunModelMesh(std::string_view name);
/// The muzzles of model `name` in its own space (two for the akimbo pair); empty for an unknown name.
std::vector<Vec3> gunModelMuzzles(std::string_view name);

/// A hand grenade: olive body, fuse head and lever, pivot at its centre.
std::shared_ptr<engine::Mesh> grenadeMesh();
/// The launcher's rocket in flight: warhead forward (+Z), motor and fins behind, pivot at its centre.
std::shared_ptr<engine::Mesh> rocketMesh();
/// A combat knife held in a fist, the blade along +Z from the grip at the origin.
std::shared_ptr<engine::Mesh> knifeMesh();
/// One forearm and its hand reaching forward to the origin (the object the hand holds), for the
/// grenade thrower and the knife. White sleeves take the arms material's skin.
std::shared_ptr<engine::Mesh> handMesh(const Vec4& sleeve = Vec4(1.0f), const Vec4& skin = {0.86f, 0.67f, 0.52f, 1.0f});
/// A muzzle flash: a star of crossed quads facing -Z and a cross along Z, 1 unit across.
std::shared_ptr<engine::Mesh> muzzleFlashMesh(const Vec4& colour = {1.0f, 0.8f, 0.35f, 1.0f});

/// Two forearms and hands reaching forward to hold a gun, for the gun camera.
std::shared_ptr<engine::Mesh> armsMesh(const Vec4& sleeve = {0.25f, 0.32f, 0.2f, 1.0f},
                               const Vec4& skin = {0.86f, 0.67f, 0.52f, 1.0f});

}  // namespace game
