/*
 * Supplies the list of guns from a roster built in code, over which a JSON file can be laid field
 * by field. For each entry loadGunRoster() settles the behaviour, copies a built-in gun as the
 * template and lets GunReader write the file's values over it, reporting problems through Checker
 * and carrying on. One table of rules per behaviour steers the reading and also answers the
 * queries about a behaviour. A gun is known by its index, so an unusable entry is either filled
 * from the built-in list or ends the reading, and the result is never shorter than the built-in
 * list.
 */
#include "game/player/gun_roster.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/scenes/art_meshes.h"
#include "game/scenes/data_file.h"

namespace game {

namespace {

using data::Checker;
using data::fieldName;
using data::Json;

/// What each behaviour reads from its gun, and the rules a gun must keep to carry it.
struct BehaviourRules {
  // Repeats the row's position in allRules(), since rulesOf() finds a row by the enum value and
  // parseBehaviour() returns this field.
  GunBehaviour behaviour;
  std::string_view name;
  HeadShots headShots;
  // readStates() reports a state in the file that is not listed here, and reads each listed one.
  std::vector<std::string_view> clips;  // every state it plays, and no others
  std::vector<std::string_view> timedByFireSpeed;  // states it plays at fireAnimSpeed; the rest wait their length
  bool pumps = false;       // a pump state follows every shot
  bool casings = true;      // ejects a casing after shots
  bool projectile = false;  // launches a rocket instead of rays alone
  // A maximum of 1 fixes the count: readShot() then sets one ray and does not take the number from
  // the file.
  int minRays = 1, maxRays = 1;
  int magazineStep = 1;  // the magazine must be a multiple of this
  int minMagazine = 1;
};

// The rows must stand in the order of the GunBehaviour values, because rulesOf() uses the value as
// an index. A new behaviour needs its row at the matching place and a larger array size.
const std::array<BehaviourRules, 7>& allRules() {
  static const std::array<BehaviourRules, 7> rules = {{
      {GunBehaviour::blaster, "blaster", HeadShots::Unchanged,
       {"fireAnim", "pumpAnim", "reloadAnim", "readyAnim", "hideAnim"}, {}, /*pumps=*/true},
      {GunBehaviour::genericShooter, "genericShooter", HeadShots::On,
       {"fireAnim", "reloadAnim", "readyAnim", "hideAnim"}, {"fireAnim"}},
      // Its belt shows eight cartridges, so a magazine of fewer could not fill it.
      {GunBehaviour::machinegun, "machinegun", HeadShots::Off,
       {"fireAnim", "reloadAnim", "reload2Anim", "readyAnim", "hideAnim"}, {"fireAnim"}, false, true, false, 1, 1, 1,
       8},
      {GunBehaviour::shotgun, "shotgun", HeadShots::Off,
       {"fireAnim", "pumpAnim", "toreloadAnim", "reloadonceAnim", "reloadlastAnim", "readyAnim", "hideAnim"},
       {}, /*pumps=*/true, true, false, /*minRays=*/2, /*maxRays=*/32},
      // The two hands fire in turn from one count, so the magazine splits evenly between them.
      {GunBehaviour::akimboShooter, "akimboShooter", HeadShots::On,
       {"fireAnim1", "fireAnim2", "reloadAnim", "readyAnim", "hideAnim"}, {"fireAnim1", "fireAnim2"}, false, true,
       false, 1, 1, /*magazineStep=*/2},
      {GunBehaviour::minigun, "minigun", HeadShots::Off, {"fireAnim", "reloadAnim", "readyAnim", "hideAnim"},
       {"fireAnim"}},
      {GunBehaviour::RPG, "RPG", HeadShots::Off, {"fireAnim", "reloadAnim", "readyAnim", "hideAnim"}, {"fireAnim"},
       false, /*casings=*/false, /*projectile=*/true},
  }};
  return rules;
}

const BehaviourRules& rulesOf(GunBehaviour b) { return allRules()[static_cast<size_t>(b)]; }

// The match is exact and minds upper and lower case: "RPG" is found, "rpg" is not.
std::optional<GunBehaviour> parseBehaviour(std::string_view name) {
  for (const BehaviourRules& r : allRules())
    if (r.name == name) return r.behaviour;
  return std::nullopt;
}

bool contains(const std::vector<std::string_view>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

/// "the shotgun behaviour", for messages.
std::string the(const BehaviourRules& rules) { return "the " + std::string(rules.name) + " behaviour"; }

constexpr float kPositive = 0.001f;  // the least a length, a damage or a speed may be

/// Reads one gun entry over `g`, which holds the built-in values used wherever the entry fails.
class GunReader {
 public:
  GunReader(const Checker& check, const Json& entry, std::string prefix, size_t index)
      : check_(check), entry_(entry), prefix_(std::move(prefix)), index_(index) {}

  // Expects g to arrive filled from a template with its behaviour already settled: the behaviour
  // selects the rules, and the values in g serve as fallbacks for the fields read.
  void read(GunStats& g) const {
    const BehaviourRules& rules = rulesOf(g.behaviour);
    readLabels(g);
    readShot(g, rules);
    readMagazine(g, rules);
    readStates(g, rules);
    readProjectile(g, rules);
    readHeadShots(rules);
    readRatings(g);
  }

 private:
  std::string field(std::string_view key) const { return fieldName(prefix_, key); }
  const Json* required(std::string_view key) const { return check_.member(entry_, prefix_, key, true); }
  const Json* optional(std::string_view key) const { return check_.member(entry_, prefix_, key); }

  // An absent key gives the fallback at once; a present one goes to Checker together with its
  // range and the same fallback.
  float number(std::string_view key, float min, float max, float fallback) const {
    const Json* v = required(key);
    return v ? check_.number(*v, field(key), min, max, fallback) : fallback;
  }
  int whole(std::string_view key, int min, int max, int fallback) const {
    const Json* v = required(key);
    return v ? check_.whole(*v, field(key), min, max, fallback) : fallback;
  }

  void readLabels(GunStats& g) const {
    if (const Json* v = required("name")) {
      const std::string name = check_.text(*v, field("name"), g.name);
      if (name.empty()) check_.problem(field("name"), "is empty; using \"" + g.name + "\"");
      else g.name = name;
    }
    if (const Json* v = required("model")) {
      const std::string model = check_.text(*v, field("model"), g.model);
      if (contains(gunModelNames(), model)) g.model = model;
      else check_.problem(field("model"), "no gun model is called \"" + model + "\"; using \"" + g.model + "\"");
    }
    g.price = whole("price", 0, 10'000'000, g.price);
    // Applied after the range check, so a price that is valid for other guns is still brought to 0
    // for the first one.
    if (index_ == 0 && g.price != 0) {
      check_.problem(field("price"), "gun 0 is always owned, so it costs nothing; using 0");
      g.price = 0;
    }
    readOffer(g);
  }

  // Guns 1 to 3 are the ones offered after levels 1 to 3, so the offer and the index must agree.
  void readOffer(GunStats& g) const {
    const bool offered = index_ >= 1 && index_ <= 3;
    // The level comes from the index alone. Gun 2 gets 2 and gun 5 gets 0 whatever the entry says;
    // the rest of the method only reports a disagreement.
    g.offeredAfterLevel = offered ? static_cast<int>(index_) : 0;
    const Json* v = offered ? required("offeredAfterLevel") : optional("offeredAfterLevel");
    if (!v) return;
    if (!offered) check_.problem(field("offeredAfterLevel"), "only guns 1 to 3 are offered after a level; ignored");
    else if (!v->is_number_integer() || v->get<long long>() != static_cast<long long>(index_))
      check_.problem(field("offeredAfterLevel"),
                     "gun " + std::to_string(index_) + " is the one offered after level " + std::to_string(index_) +
                         ", got " + v->dump() + "; using " + std::to_string(index_));
  }

  void readShot(GunStats& g, const BehaviourRules& rules) const {
    g.damage = number("damage", kPositive, 10000, g.damage);
    g.range = number("range", 1, 2000, g.range);
    g.force = number("force", 0, 100000, g.force);
    // Has to be read before spreadAim, which takes the result as its upper limit. If the file
    // lowers spreadNormal to 0.05 while the template aims at 0.08, the fallback for spreadAim
    // becomes 0.05.
    g.spreadNormal = number("spreadNormal", 0, 1, g.spreadNormal);
    // Aiming steadies the gun; it never spreads wider than the hip.
    g.spreadAim = number("spreadAim", 0, g.spreadNormal, std::min(g.spreadAim, g.spreadNormal));
    g.recoil = number("recoil", 0, 100, g.recoil);
    // With a single ray the key may be left out. A stated value that does not equal 1, including
    // one of another type, is reported and has no effect.
    if (rules.maxRays == 1) {
      const Json* v = optional("projectilecount");
      if (v && *v != 1) check_.problem(field("projectilecount"), the(rules) + " fires one ray a shot; using 1");
      g.projectilecount = 1;
    } else if (const Json* v = required("projectilecount")) {
      // For the shotgun the rules allow 2 to 32 rays.
      g.projectilecount = check_.whole(*v, field("projectilecount"), rules.minRays, rules.maxRays, g.projectilecount);
    }
  }

  void readMagazine(GunStats& g, const BehaviourRules& rules) const {
    g.clipSize = whole("clipSize", rules.minMagazine, 1000, g.clipSize);
    // Only akimboShooter has a step above 1: its magazine of 23 becomes 24, which is 12 rounds a
    // hand. Adding 1 reaches a multiple only for steps of 1 and 2, so a larger step would need
    // another correction. The sum stays within 1000, as that limit is itself even.
    if (g.clipSize % rules.magazineStep != 0) {
      check_.problem(field("clipSize"), fmt::format("{} needs a magazine in steps of {}, got {}; using {}",
                                                    the(rules), rules.magazineStep, g.clipSize, g.clipSize + 1));
      g.clipSize += 1;
    }
    g.ammo = whole("ammo", 0, 10000, g.ammo);
    // A behaviour without casings keeps the template's delay, and a value in the file is reported
    // only.
    if (rules.casings) g.shellejectdelay = number("shellejectdelay", 0, 5, g.shellejectdelay);
    else if (optional("shellejectdelay"))
      check_.problem(field("shellejectdelay"), the(rules) + " ejects no casing; ignored");
  }

  void readStates(GunStats& g, const BehaviourRules& rules) const {
    const Json* states = required("states");
    // Without a states object the gun keeps all the states of its template.
    if (!states) return;
    const std::string prefix = field("states");
    if (!states->is_object()) {
      check_.problem(prefix, "expected an object of animation states; using the built-in ones");
      return;
    }
    for (const auto& [clip, value] : states->items())
      if (!contains(rules.clips, clip))
        check_.problem(fieldName(prefix, clip), the(rules) + " has no such state; ignored");
    // Walks the rules' list and not the file's, so a state the behaviour does not know never
    // enters the gun. The index operator creates an entry if the template has none.
    for (std::string_view clip : rules.clips) readState(*states, prefix, clip, rules, g.states[std::string(clip)]);
    // Checked once both hands have been read. shotInterval() looks at fireAnim1 alone and relies
    // on the two durations being equal.
    if (rules.behaviour == GunBehaviour::akimboShooter &&
        g.states["fireAnim1"].duration() != g.states["fireAnim2"].duration()) {
      check_.problem(fieldName(prefix, "fireAnim2"), "the two hands fire in turn at one rate, so it must take as long "
                                                     "as fireAnim1; using fireAnim1");
      // Copies the whole state, so the second hand takes over the speed as well as the length.
      g.states["fireAnim2"] = g.states["fireAnim1"];
    }
  }

  void readState(const Json& states, const std::string& prefix, std::string_view clip, const BehaviourRules& rules,
                 GunAnimState& s) const {
    const std::string name = fieldName(prefix, clip);
    const Json* state = check_.member(states, prefix, clip, true);
    // A state absent from the file keeps the length and speed it came with.
    if (!state) return;
    if (!state->is_object()) {
      check_.problem(name, "expected {\"length\", \"speed\"}; using the built-in state");
      return;
    }
    s.length = check_.number(*state, name, "length", kPositive, 10, s.length);
    if (!check_.member(*state, name, "length")) check_.problem(fieldName(name, "length"), "missing");
    // Only states played at fireAnimSpeed may choose a speed, between 0.05 and 20. The lower bound
    // above zero keeps a duration worked out by division finite.
    if (contains(rules.timedByFireSpeed, clip)) {
      s.speed = check_.number(*state, name, "speed", 0.05f, 20, s.speed);
    } else if (check_.number(*state, name, "speed", 0, 100, 1) != 1) {
      // These states are waited out by their length, so a faster or slower clip would end out of step.
      check_.problem(fieldName(name, "speed"), the(rules) + " waits this state's length; it plays at speed 1");
    }
    // Runs whatever the file said, so a state outside that list ends at speed 1 even if its
    // template held another value.
    if (!contains(rules.timedByFireSpeed, clip)) s.speed = 1;
  }

  void readProjectile(GunStats& g, const BehaviourRules& rules) const {
    if (!rules.projectile) {
      if (optional("projectile"))
        check_.problem(field("projectile"), the(rules) + " launches nothing; ignored");
      // Cleared even when the file states a projectile, so a filled value marks a gun whose
      // behaviour launches one.
      g.projectile.reset();
      return;
    }
    // Works on a copy that starts from the template's rocket, or from the defaults of
    // GunProjectile when the template has none.
    GunProjectile p = g.projectile.value_or(GunProjectile{});
    if (const Json* v = required("projectile")) {
      const std::string name = field("projectile");
      if (!v->is_object()) check_.problem(name, "expected an object; using the built-in rocket");
      else {
        p.speed = check_.number(*v, name, "speed", 1, 500, p.speed);
        p.radius = check_.number(*v, name, "radius", 0.1f, 50, p.radius);
        p.power = check_.number(*v, name, "power", 0, 100000, p.power);
        p.damage = check_.number(*v, name, "damage", kPositive, 100000, p.damage);
      }
    }
    // Stored even when the entry has no usable projectile object, so a launching gun always ends
    // up with one.
    g.projectile = p;
  }

  // The behaviour decides head shots; a stated flag is there for the reader and must agree with it.
  void readHeadShots(const BehaviourRules& rules) const {
    // Nothing is written to the gun here: headShotsOf() answers from the rules table, and this
    // method only reports a flag that is malformed or disagrees.
    const Json* v = optional("headShots");
    if (!v) return;
    const std::string behaviour = the(rules);
    // The type is tested first because get<bool>() further down throws on a value that is not a
    // boolean.
    if (!v->is_boolean()) check_.problem(field("headShots"), "expected true or false; ignored");
    else if (rules.headShots == HeadShots::Unchanged)
      check_.problem(field("headShots"), behaviour + " leaves head shots as the level has them; ignored");
    else if (v->get<bool>() != (rules.headShots == HeadShots::On))
      check_.problem(field("headShots"), behaviour + (rules.headShots == HeadShots::On ? " allows" : " rules out") +
                                             " head shots; ignored");
  }

  void readRatings(GunStats& g) const {
    const Json* v = required("ratings");
    if (!v) return;
    const std::string name = field("ratings");
    // A value that is not an object leaves all five ratings at the template's values.
    if (!v->is_object()) {
      check_.problem(name, "expected an object of the five shop ratings; using the built-in ones");
      return;
    }
    // Pairs each key with the address of its field in g, so the loop writes straight into the gun.
    // A new rating needs a row here and a larger array size.
    const std::array<std::pair<const char*, float*>, 5> ratings = {{{"Range", &g.ratings.Range},
                                                                     {"Damage", &g.ratings.Damage},
                                                                     {"FireRate", &g.ratings.FireRate},
                                                                     {"Scope", &g.ratings.Scope},
                                                                     {"AmmoRate", &g.ratings.AmmoRate}}};
    for (auto [key, value] : ratings) {
      if (const Json* r = check_.member(*v, name, key, true)) *value = check_.number(*r, fieldName(name, key), 0, 100, *value);
    }
  }

  // Both references are borrowed, so a reader must not outlive the checker or the parsed JSON.
  // loadGunRoster() uses it as a temporary within one statement.
  const Checker& check_;
  const Json& entry_;
  std::string prefix_;
  size_t index_;
};

/// The built-in gun a file entry starts from: the same gun when it carries the same behaviour, else
/// the first built-in gun that carries it.
GunStats templateFor(const GunRoster& builtIn, size_t index, GunBehaviour b) {
  // The same index is tried first so that guns sharing a behaviour keep their own numbers: entry 4
  // as a blaster starts from the sniper rifle, while entry 2 changed to a blaster starts from the
  // pistol.
  if (index < builtIn.guns.size() && builtIn.guns[index].behaviour == b) return builtIn.guns[index];
  for (const GunStats& g : builtIn.guns)
    if (g.behaviour == b) return g;
  // Each behaviour in the table has a built-in gun at present, so this line is reached only if one
  // is added without a gun to match. It needs a list that is not empty.
  return builtIn.guns.front();
}

/// The behaviour an entry names, reported and replaced by the built-in gun's when unusable; empty
/// when there is none to fall back on (a gun beyond the built-in ones).
std::optional<GunBehaviour> readBehaviour(const Checker& check, const Json& entry, const std::string& prefix,
                                          const GunRoster& builtIn, size_t index) {
  const std::optional<GunBehaviour> fallback =
      index < builtIn.guns.size() ? std::optional(builtIn.guns[index].behaviour) : std::nullopt;
  const std::string field = fieldName(prefix, "behaviour");
  const Json* v = check.member(entry, prefix, "behaviour", true);
  if (!v) return fallback;
  // A value that is not a string and a name that matches no behaviour both fall through to the
  // report below.
  if (v->is_string())
    if (auto b = parseBehaviour(v->get<std::string>())) return b;
  // The list of names is built from the rules table, so the message takes in a new behaviour
  // without a change here.
  std::string known;
  for (const BehaviourRules& r : allRules()) known += (known.empty() ? "" : ", ") + std::string(r.name);
  check.problem(field, "expected one of " + known + ", got " + v->dump() +
                           (fallback ? "; using " + std::string(behaviourName(*fallback)) : "; the gun is left out"));
  return fallback;
}

// The default speed of 1 suits the states that are waited out by their length; fire states that
// run faster pass their own.
GunAnimState st(float length, float speed = 1.0f) { return {length, speed}; }

}  // namespace

std::string_view behaviourName(GunBehaviour b) { return rulesOf(b).name; }

HeadShots headShotsOf(GunBehaviour b) { return rulesOf(b).headShots; }

GunAnimState GunStats::state(std::string_view clip) const {
  auto it = states.find(clip);
  // An unknown name gives a default GunAnimState and adds nothing to the map, unlike the index
  // operator, so the method can be const.
  return it != states.end() ? it->second : GunAnimState{};
}

float GunStats::shotInterval() const {
  // The hands of the akimbo pair take turns, each with its own fire state of the same length.
  const float fire = state(behaviour == GunBehaviour::akimboShooter ? "fireAnim1" : "fireAnim").duration();
  // The pistol takes 0.12 s to fire and 0.14 s to pump, so its interval is 0.26 s. The rifle does
  // not pump, and its 0.11 s at speed 1.1 gives 0.1 s.
  return rulesOf(behaviour).pumps ? fire + state("pumpAnim").duration() : fire;
}

GunRoster defaultGunRoster() {
  using B = GunBehaviour;
  // The order of the calls below sets each gun's index. The first gun must cost nothing and guns 1
  // to 3 must carry the matching offer level, the same rules GunReader applies to the file.
  // Designated initializers have to follow the order in which GunStats declares its members, and a
  // member left out keeps its default.
  GunRoster r;
  auto add = [&r](GunStats g) { r.guns.push_back(std::move(g)); };
  // Each gun trades damage, rate and reach differently, and the prices climb with what it does.
  add({.name = "PISTOL", .model = "pistol", .behaviour = B::blaster, .price = 0, .damage = 35, .range = 60,
       .force = 300, .spreadNormal = 0.06f, .spreadAim = 0.015f, .recoil = 3, .clipSize = 12, .ammo = 96,
       .shellejectdelay = 0.05f,
       .states = {{"fireAnim", st(0.12f)}, {"pumpAnim", st(0.14f)}, {"reloadAnim", st(1.3f)},
                  {"readyAnim", st(0.5f)}, {"hideAnim", st(0.3f)}},
       .ratings = {35, 30, 45, 20, 30}});
  add({.name = "ASSAULT RIFLE", .model = "rifle", .behaviour = B::genericShooter, .price = 1500,
       .offeredAfterLevel = 1, .damage = 40, .range = 120, .force = 500, .spreadNormal = 0.07f, .spreadAim = 0.02f,
       .recoil = 2, .clipSize = 30, .ammo = 240, .shellejectdelay = 0.02f,
       .states = {{"fireAnim", st(0.11f, 1.1f)}, {"reloadAnim", st(1.8f)}, {"readyAnim", st(0.6f)},
                  {"hideAnim", st(0.3f)}},
       .ratings = {60, 45, 70, 40, 60}});
  // Its reload is split into three states, so it has no reloadAnim; the names must match the
  // shotgun's row in allRules().
  add({.name = "SHOTGUN", .model = "shotgun", .behaviour = B::shotgun, .price = 2500, .offeredAfterLevel = 2,
       .damage = 30, .range = 35, .force = 250, .spreadNormal = 0.12f, .spreadAim = 0.08f, .recoil = 8,
       .projectilecount = 8, .clipSize = 6, .ammo = 48, .shellejectdelay = 0.3f,
       .states = {{"fireAnim", st(0.2f)}, {"pumpAnim", st(0.55f)}, {"toreloadAnim", st(0.4f)},
                  {"reloadonceAnim", st(0.5f)}, {"reloadlastAnim", st(0.5f)}, {"readyAnim", st(0.6f)},
                  {"hideAnim", st(0.3f)}},
       .ratings = {25, 85, 30, 15, 35}});
  // Both hands get the same length and speed, and 24 rounds split evenly, as the akimbo rules ask.
  add({.name = "AKIMBO PISTOLS", .model = "akimbo", .behaviour = B::akimboShooter, .price = 3500,
       .offeredAfterLevel = 3, .damage = 30, .range = 55, .force = 300, .spreadNormal = 0.09f, .spreadAim = 0.04f,
       .recoil = 2.5f, .clipSize = 24, .ammo = 192, .shellejectdelay = 0.03f,
       .states = {{"fireAnim1", st(0.14f, 1.1f)}, {"fireAnim2", st(0.14f, 1.1f)}, {"reloadAnim", st(2.0f)},
                  {"readyAnim", st(0.6f)}, {"hideAnim", st(0.3f)}},
       .ratings = {35, 35, 80, 15, 55}});
  add({.name = "SNIPER RIFLE", .model = "sniper", .behaviour = B::blaster, .price = 6000, .damage = 120,
       .range = 300, .force = 900, .spreadNormal = 0.05f, .spreadAim = 0.0f, .recoil = 10, .clipSize = 5, .ammo = 40,
       .shellejectdelay = 0.35f,
       .states = {{"fireAnim", st(0.25f)}, {"pumpAnim", st(0.9f)}, {"reloadAnim", st(2.4f)},
                  {"readyAnim", st(0.7f)}, {"hideAnim", st(0.3f)}},
       .ratings = {100, 95, 15, 100, 20}});
  add({.name = "MACHINE GUN", .model = "machinegun", .behaviour = B::machinegun, .price = 9000, .damage = 45,
       .range = 150, .force = 600, .spreadNormal = 0.1f, .spreadAim = 0.04f, .recoil = 2.5f, .clipSize = 100,
       .ammo = 400, .shellejectdelay = 0.02f,
       .states = {{"fireAnim", st(0.1f, 1.2f)}, {"reloadAnim", st(3.0f)}, {"reload2Anim", st(2.2f)},
                  {"readyAnim", st(0.8f)}, {"hideAnim", st(0.4f)}},
       .ratings = {70, 60, 85, 35, 90}});
  add({.name = "MINIGUN", .model = "minigun", .behaviour = B::minigun, .price = 14000, .damage = 35, .range = 110,
       .force = 400, .spreadNormal = 0.12f, .spreadAim = 0.07f, .recoil = 1.5f, .clipSize = 200, .ammo = 800,
       .shellejectdelay = 0.01f,
       .states = {{"fireAnim", st(0.06f, 1.2f)}, {"reloadAnim", st(3.5f)}, {"readyAnim", st(1.0f)},
                  {"hideAnim", st(0.5f)}},
       .ratings = {55, 50, 100, 10, 100}});
  // It sets no shellejectdelay because the RPG behaviour ejects no casing. The projectile is given
  // explicitly so that the gun has one when the built-in list is used without a file.
  add({.name = "ROCKET LAUNCHER", .model = "rpg", .behaviour = B::RPG, .price = 20000, .damage = 150, .range = 200,
       .force = 1000, .spreadNormal = 0.02f, .spreadAim = 0.005f, .recoil = 12, .clipSize = 1, .ammo = 10,
       .states = {{"fireAnim", st(0.4f)}, {"reloadAnim", st(2.2f)}, {"readyAnim", st(0.8f)}, {"hideAnim", st(0.4f)}},
       .projectile = GunProjectile{},
       .ratings = {85, 100, 10, 45, 10}});
  return r;
}

GunRoster loadGunRoster(const std::string& path) {
  const GunRoster builtIn = defaultGunRoster();
  // root owns the parsed tree, and guns and each entry point into it, so it has to live until the
  // loop is done.
  const std::optional<Json> root = data::readJsonFile(path);
  const Checker check(path);
  // The last argument depends on the top value being an object; when it is not, the check below
  // reports that problem instead.
  const Json* guns = root ? check.member(*root, "", "guns", root->is_object()) : nullptr;
  if (root && (!root->is_object() || (guns && !guns->is_array()))) {
    check.problem(root->is_object() ? "guns" : "(top)", "expected an object holding a list \"guns\"");
    // Dropping the pointer sends a malformed list down the same path as an unreadable file or an
    // absent list.
    guns = nullptr;
  }
  if (!guns) {
    engine::logWarning("DATA: {}: using the built-in guns", path);
    return builtIn;
  }
  if (guns->size() < builtIn.guns.size())
    check.problem("guns", fmt::format("has {} guns, at least {} needed; the missing ones are the built-in guns",
                                      guns->size(), builtIn.guns.size()));
  GunRoster roster;
  // Runs to the longer of the two lists. With 8 built-in guns, a file of 5 gets guns 5 to 7 from
  // the built-in list, and a file of 10 yields up to 10.
  for (size_t i = 0; i < std::max(guns->size(), builtIn.guns.size()); ++i) {
    if (i >= guns->size()) {
      roster.guns.push_back(builtIn.guns[i]);
      continue;
    }
    const std::string prefix = fieldName("guns", i);
    const Json& entry = (*guns)[i];
    if (!entry.is_object()) {
      check.problem(prefix, i < builtIn.guns.size() ? "expected an object; using the built-in gun"
                                                    : "expected an object; the gun is left out");
      if (i >= builtIn.guns.size()) break;  // a later gun would take this one's index
      roster.guns.push_back(builtIn.guns[i]);
      continue;
    }
    const std::optional<GunBehaviour> b = readBehaviour(check, entry, prefix, builtIn, i);
    // readBehaviour() comes back empty only beyond the built-in guns, so stopping here never
    // shortens the list below them. Later entries are dropped too, because they would otherwise
    // move up an index.
    if (!b) break;
    GunStats g = templateFor(builtIn, i, *b);
    // templateFor() can fall back on a gun of another behaviour, so the chosen one is set before
    // read() looks up its rules.
    g.behaviour = *b;
    GunReader(check, entry, prefix, i).read(g);
    roster.guns.push_back(std::move(g));
  }
  return roster;
}

std::string gunRosterPath() { return appPaths().dataDir + "/guns.json"; }

}  // namespace game
