// The gun roster: every gun of the shop, read from data/guns.json. A gun's index is its place in
// the shop, in the player's inventory and in the saved "GunUnlocked" keys; gun 0 is always owned
// and guns 1 to 3 are the ones offered after levels 1 to 3. Each gun names the behaviour it carries
// and the values that behaviour reads (damage, spread, magazine, the lengths and speeds of its
// animation states ...), the shop's five ratings and price, and its model in art_meshes.
// A gun has no fire-rate field: its shot interval is the time its fire (and pump) states take.
// Bad entries are reported (file, field, problem) and replaced by the built-in gun's value, so
// every gun a behaviour reads obeys that behaviour's rules.
// Depends on game/scenes/data_file.h and game/scenes/art_meshes.h (the model names).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class GunBehaviour { blaster, genericShooter, machinegun, shotgun, akimboShooter, minigun, RPG };

/// The behaviour's name as the data file writes it ("blaster", "RPG", ...).
std::string_view behaviourName(GunBehaviour b);

/// What a behaviour does to the level's head-shot switch while it is the gun in hand.
enum class HeadShots { Unchanged, On, Off };
HeadShots headShotsOf(GunBehaviour b);

/// One animation state of a gun. It plays for length / speed seconds.
struct GunAnimState {
  float length = 0.5f;  // seconds at speed 1
  float speed = 1.0f;
  float duration() const { return length / speed; }
  bool operator==(const GunAnimState&) const = default;
};

/// What the rocket launcher launches: a physical rocket that explodes where it lands.
struct GunProjectile {
  float speed = 35.0f;   // launch speed, metres per second
  float radius = 5.0f;   // blast reach
  float power = 600.0f;  // blast push
  float damage = 200.0f; // sent to everything the blast reaches
  bool operator==(const GunProjectile&) const = default;
};

/// The shop's five rating values, each 0 to 100.
struct GunRatings {
  float Range = 0, Damage = 0, FireRate = 0, Scope = 0, AmmoRate = 0;
  bool operator==(const GunRatings&) const = default;
};

struct GunStats {
  std::string name;   // GunsName: the shop's label
  std::string model;  // a name of gunModelNames()
  GunBehaviour behaviour = GunBehaviour::blaster;
  int price = 0;          // GunsPrice, coins
  int offeredAfterLevel = 0;  // the level (1 to 3) after which it is offered; 0 for none
  float damage = 50, range = 100, force = 500;
  float spreadNormal = 0.08f, spreadAim = 0.02f;
  float recoil = 5;
  int projectilecount = 1;  // rays per shot
  int clipSize = 20;        // magazine; the gun starts with it full
  int ammo = 200;           // starting reserve
  float shellejectdelay = 0;  // no casing when the behaviour has none
  std::map<std::string, GunAnimState, std::less<>> states;  // by clip field: "fireAnim", "reloadAnim", ...
  std::optional<GunProjectile> projectile = std::nullopt;   // the RPG's rocket
  GunRatings ratings;

  /// Seconds between shots held down: the fire state, plus the pump state for the behaviours that
  /// pump after each shot.
  float shotInterval() const;
  /// The state `clip`; a default state when the gun has none by that name.
  GunAnimState state(std::string_view clip) const;
  HeadShots headShots() const { return headShotsOf(behaviour); }
  bool operator==(const GunStats&) const = default;
};

struct GunRoster {
  std::vector<GunStats> guns;
  bool operator==(const GunRoster&) const = default;
};

/// The built-in roster, the one shipped in data/guns.json.
GunRoster defaultGunRoster();
/// The roster in `path`, checked gun by gun.
GunRoster loadGunRoster(const std::string& path);
/// data/guns.json in the game's data folder.
std::string gunRosterPath();

}  // namespace game
