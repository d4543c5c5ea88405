// The layout of one gameplay map, read from data/maps/<name>.json: the floor and its walls, props
// (boxes and cylinders with colours and surface tags, repeated in rows and stacks), ladders, pickups,
// the sky, fog, ambient light, the sun and lamps, the player starts, the enemy spawn points and the
// walkers. The format is described in
// data/maps/README.md. Bad fields are reported (file, field, problem) and skipped or replaced, so a
// map always has a floor, at least five starts and spawn points around them (fewer than four
// spawn points are kept but reported).
// Depends on game/scenes/data_file.h and engine/render (Environment).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/mathx.h"
#include "engine/render/render_settings.h"
#include "game/core/game_modes.h"

namespace game {

/// Candidate player starts each map offers (the level picks one of the first five).
inline constexpr int kMinPlayerStarts = 5;
/// Spawn points a map needs at the least: the largest enemy wave takes four points at once.
inline constexpr int kMinSpawnPoints = 4;

enum class PropShape { Box, Cylinder };

/// The surface tags shots read to pick their impact; "Untagged" leaves none.
inline constexpr std::array<const char*, 9> kSurfaceTags = {"concrete", "nodecal", "metal", "wood", "water",
                                                            "glass",    "flesh",   "Body",  "Untagged"};

struct PropLayout {
  std::string name;
  PropShape shape = PropShape::Box;
  engine::Vec3 position{0.0f};  // centre of the base: the prop stands on this point
  engine::Vec3 size{1.0f};      // box: width, height, depth; cylinder: diameter, height, diameter
  engine::Vec3 rotation{0.0f};  // Euler degrees
  engine::Vec3 colour{0.5f};
  bool solid = true;            // collides, and shapes the navigation mesh
  bool glow = false;            // shines by itself (lamps, lit windows at night)
  std::string surface = "Untagged";  // one of kSurfaceTags
};

/// An upright ladder against a wall or a stack, up to the top it leads to.
struct LadderLayout {
  std::string name;
  engine::Vec3 position{0.0f};  // the foot, between the rails, against what it leans on
  float yaw = 0.0f;             // degrees: the way a climber faces, toward what it leans on
  float height = 3.0f;          // from the foot to the top of the platform it reaches
  engine::Vec3 colour{0.5f};
};

/// What a map pickup gives: a gun of the shop, rounds for the gun in hand, a health kit or cash.
enum class PickupKind { Gun, Ammo, Health, Cash };

struct PickupLayout {
  PickupKind kind = PickupKind::Health;
  engine::Vec3 position{0.0f};  // it stands on this point
  int gun = 0;                  // the gun of a Gun pickup, an index of the shop
};

struct LampLayout {
  engine::Vec3 position{0.0f};
  engine::Vec3 colour{1.0f};
  float intensity = 1.0f;
  float range = 20.0f;
};

/// A scripted walker pacing between its two set points, resting `wait` seconds at each.
struct WalkerLayout {
  std::string name;
  std::array<engine::Vec3, 2> points{};
  float wait = 3.0f;
  engine::Vec3 clothes{0.3f, 0.35f, 0.45f};
};

struct StartLayout {
  engine::Vec3 position{0.0f};
  float yaw = 0.0f;  // degrees, 0 looks along +Z
};

struct MapLayout {
  std::string file;
  std::string title;
  engine::Vec2 size{120.0f, 120.0f};  // floor extents along X and Z, centred on the origin
  engine::Vec3 floorColour{0.4f};
  engine::Vec3 wallColour{0.55f};
  float wallHeight = 5.0f;
  std::string floorSurface = "concrete", wallSurface = "concrete";
  engine::Environment environment;  // sky, fog, ambient
  engine::Vec3 sunRotation{50.0f, -30.0f, 0.0f};
  engine::Vec3 sunColour{1.0f};
  float sunIntensity = 1.0f;
  std::vector<LampLayout> lamps;
  std::vector<PropLayout> props;  // repeats already laid out
  std::vector<LadderLayout> ladders;
  std::vector<PickupLayout> pickups;
  std::vector<StartLayout> playerStarts;
  std::optional<StartLayout> fixedStart;  // the one start of the night mode
  std::vector<engine::Vec3> spawnPoints;
  std::vector<WalkerLayout> walkers;
};

/// The file name of mode `mode`'s map ("shipyard.json", ...); mode is 0 to kModeCount - 1.
std::string mapFileName(int mode);
/// data/maps/<name>.json in the game's data folder.
std::string mapLayoutPath(int mode);
/// The map in `path`, checked; a missing or broken file gives a bare walled floor titled `title`.
MapLayout loadMapLayout(const std::string& path, const std::string& title);

}  // namespace game
