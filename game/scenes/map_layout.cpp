/*
 * Parses one mode's map description from JSON into a MapLayout that can be built whatever state
 * the file is in. loadMapLayout picks the root object, or an empty one when the file gives none,
 * and hands it to one reader per section, each filling its own fields of the shared MapLayout.
 * Readers pass a default along with each value they ask for and report problems through the shared
 * Checker under a field path such as the one fieldName builds from "props" and an index. A bad
 * entry in a list costs at most that entry, while too few player starts or no spawn points at all
 * are made up for with generated rings.
 */
#include "game/scenes/map_layout.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/scenes/data_file.h"

namespace game {

namespace {

using data::Checker;
using data::fieldName;
using data::Json;
using engine::Vec3;

// Indexed by mode number, so the order is part of the data: mode 0 loads shipyard.json and mode 3
// black_ops.json. Raising kModeCount needs a name added here, since the array would otherwise end
// in a null pointer that mapFileName cannot turn into a string.
constexpr std::array<const char*, kModeCount> kMapFiles = {"shipyard.json", "terrorist_base.json",
                                                          "containers.json", "black_ops.json"};
// Limits a single repeat; nested repeats multiply, so kMaxProps is what bounds the total.
constexpr int kMaxRepeat = 100;
constexpr size_t kMaxProps = 4000;  // far beyond any map; guards against a runaway repeat
// Largest coordinate passed as the limit for positions, sizes and repeat steps; readFloor allows a
// side of twice this, 1000.
constexpr float kWorldLimit = 500.0f;
// Generated starts lie on a circle of 6 and generated spawn points on one of 35, both about the
// origin, so the two rings stay at least 29 units apart.
constexpr float kFallbackStartRadius = 6.0f;
constexpr float kFallbackSpawnRadius = 35.0f;
constexpr int kFallbackSpawnCount = 12;

// Spreads points evenly on a circle about the origin at height 0, beginning on +z and turning
// towards +x. With count 12 and radius 35 the step is 30 degrees: point 0 is (0, 0, 35) and point
// 3 about (35, 0, 0). A count of 0 gives an empty list, and the division is never reached.
std::vector<Vec3> ring(int count, float radius) {
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    points.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
  }
  return points;
}

// Runs only when the map has a "fog" block, and its result replaces the environment's own default
// mode. A block that sets just a colour therefore means linear fog. A new mode needs both a branch
// here and a word in the message.
engine::FogMode fogMode(const Checker& check, const Json& fog) {
  const Json* mode = check.member(fog, "fog", "mode");
  if (!mode) return engine::FogMode::Linear;
  const std::string m = check.text(*mode, "fog.mode", "linear");
  if (m == "off") return engine::FogMode::Off;
  if (m == "linear") return engine::FogMode::Linear;
  if (m == "exp") return engine::FogMode::Exponential;
  if (m == "exp2") return engine::FogMode::ExponentialSquared;
  check.problem("fog.mode", "expected \"off\", \"linear\", \"exp\" or \"exp2\", got \"" + m + "\"; using linear");
  return engine::FogMode::Linear;
}

// Each value is read with the field's current content as its default, so a map can override a
// single sky colour or the fog density and keep the rest of the engine's environment.
void readLook(const Checker& check, const Json& root, MapLayout& map) {
  engine::Environment& env = map.environment;
  if (const Json* sky = check.member(root, "", "sky")) {
    env.sky.top = check.colour(*sky, "sky", "top", env.sky.top);
    env.sky.horizon = check.colour(*sky, "sky", "horizon", env.sky.horizon);
    env.sky.bottom = check.colour(*sky, "sky", "bottom", env.sky.bottom);
    env.sky.exponent = check.number(*sky, "sky", "exponent", 0.1f, 10.0f, env.sky.exponent);
  }
  if (const Json* fog = check.member(root, "", "fog")) {
    env.fog.mode = fogMode(check, *fog);
    env.fog.color = check.colour(*fog, "fog", "colour", env.fog.color);
    env.fog.start = check.number(*fog, "fog", "start", 0.0f, 2000.0f, env.fog.start);
    env.fog.end = check.number(*fog, "fog", "end", 0.0f, 5000.0f, env.fog.end);
    env.fog.density = check.number(*fog, "fog", "density", 0.0f, 1.0f, env.fog.density);
  }
  env.ambient = check.colour(root, "", "ambient", env.ambient);
  if (const Json* sun = check.member(root, "", "sun")) {
    map.sunRotation = check.vec3(*sun, "sun", "rotation", map.sunRotation, 360.0f);
    map.sunColour = check.colour(*sun, "sun", "colour", map.sunColour);
    map.sunIntensity = check.number(*sun, "sun", "intensity", 0.0f, 8.0f, map.sunIntensity);
  }
}

void readLamps(const Checker& check, const Json& root, MapLayout& map) {
  const Json* lamps = check.member(root, "", "lamps");
  if (!lamps) return;
  // A section of the wrong type is reported and left empty; loading goes on with the next section.
  // The other list readers do the same.
  if (!lamps->is_array()) return check.problem("lamps", "expected a list");
  for (size_t i = 0; i < lamps->size(); ++i) {
    const std::string at = fieldName("lamps", i);
    const Json& l = (*lamps)[i];
    LampLayout lamp;
    lamp.position = check.vec3(l, at, "position", lamp.position, kWorldLimit);
    lamp.colour = check.colour(l, at, "colour", lamp.colour);
    lamp.intensity = check.number(l, at, "intensity", 0.0f, 16.0f, lamp.intensity);
    lamp.range = check.number(l, at, "range", 0.1f, 500.0f, lamp.range);
    map.lamps.push_back(lamp);
  }
}

// One level of repetition: copy k is moved by k times step, and count includes the copy at the
// original place. Count 3 with step (2, 0, 0) gives x offsets 0, 2 and 4.
struct Repeat {
  int count = 1;
  Vec3 step{0.0f};
};

// Keeps the order of the file, which readProp relies on for nesting. An empty result means the
// prop is placed once.
std::vector<Repeat> readRepeats(const Checker& check, const Json& prop, const std::string& at) {
  std::vector<Repeat> repeats;
  const Json* list = check.member(prop, at, "repeat");
  if (!list) return repeats;
  const std::string field = fieldName(at, "repeat");
  if (!list->is_array()) {
    check.problem(field, "expected a list of {\"count\", \"step\"}; placing the prop once");
    return repeats;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string r = fieldName(field, i);
    repeats.push_back({check.whole((*list)[i], r, "count", 1, kMaxRepeat, 1),
                       check.vec3((*list)[i], r, "step", Vec3(0.0f), kWorldLimit)});
  }
  return repeats;
}

// Never returns an empty list, which readProp needs because it takes an index modulo the size. A
// usable "colours" list wins over "colour"; an empty or mistyped one is reported and the single
// colour is used instead.
std::vector<Vec3> readColours(const Checker& check, const Json& prop, const std::string& at) {
  if (const Json* many = check.member(prop, at, "colours")) {
    std::vector<Vec3> colours;
    if (many->is_array())
      for (size_t i = 0; i < many->size(); ++i)
        colours.push_back(check.colour((*many)[i], fieldName(fieldName(at, "colours"), i), Vec3(0.5f)));
    if (!colours.empty()) return colours;
    check.problem(fieldName(at, "colours"), "expected a non-empty list of colours");
  }
  return {check.colour(prop, at, "colour", Vec3(0.5f))};
}

// A missing shape means a box, but an unknown word drops the prop instead of guessing, since a
// wrong shape would also change what the player collides with.
std::optional<PropShape> readShape(const Checker& check, const Json& prop, const std::string& at) {
  const Json* shape = check.member(prop, at, "shape");
  const std::string s = shape ? check.text(*shape, fieldName(at, "shape"), "box") : "box";
  if (s == "box") return PropShape::Box;
  if (s == "cylinder") return PropShape::Cylinder;
  check.problem(fieldName(at, "shape"), "expected \"box\" or \"cylinder\", got \"" + s + "\"; the prop is left out");
  return std::nullopt;
}

/// The surface tag at `key`, if it names one; anything else is reported and `fallback` kept.
std::string readSurface(const Checker& check, const Json& entry, const std::string& at, std::string_view key,
                        const std::string& fallback) {
  // The result is either one of kSurfaceTags or the caller's fallback, so an unknown word from the
  // file never reaches the layout.
  const Json* tag = check.member(entry, at, key);
  if (!tag) return fallback;
  const std::string field = fieldName(at, key);
  const std::string s = check.text(*tag, field, fallback);
  for (const char* known : kSurfaceTags)
    if (s == known) return s;
  // Built from kSurfaceTags itself, so the message stays right when a tag is added.
  std::string list;
  for (const char* known : kSurfaceTags) list += std::string(list.empty() ? "" : ", ") + "\"" + known + "\"";
  check.problem(field, "expected one of " + list + ", got \"" + s + "\"; using \"" + fallback + "\"");
  return fallback;
}

bool readFlag(const Checker& check, const Json& entry, const std::string& at, std::string_view key, bool fallback) {
  const Json* flag = check.member(entry, at, key);
  if (!flag) return fallback;
  // Only a JSON true or false counts; 1 or "true" is reported and the fallback kept.
  if (flag->is_boolean()) return flag->get<bool>();
  check.problem(fieldName(at, key), std::string("expected true or false; using ") + (fallback ? "true" : "false"));
  return fallback;
}

/// Lays out one prop entry with its repeats (nested: the first repeat varies slowest).
void readProp(const Checker& check, const Json& entry, const std::string& at, std::vector<PropLayout>& out) {
  if (!entry.is_object()) return check.problem(at, "expected an object; the prop is left out");
  const std::optional<PropShape> shape = readShape(check, entry, at);
  // readShape has already reported the reason.
  if (!shape) return;
  PropLayout base;
  base.shape = *shape;
  const Json* name = check.member(entry, at, "name");
  base.name = name ? check.text(*name, fieldName(at, "name"), "Prop") : "Prop";
  // Tested before vec3 is called, because vec3 takes a default and would place a prop that has no
  // position at that default.
  if (!check.member(entry, at, "position", /*required=*/true)) return;
  base.position = check.vec3(entry, at, "position", base.position, kWorldLimit);
  base.size = check.vec3(entry, at, "size", base.size, kWorldLimit);
  // One zero or negative side is enough to drop the prop, before any copies are made.
  if (base.size.x <= 0.0f || base.size.y <= 0.0f || base.size.z <= 0.0f)
    return check.problem(fieldName(at, "size"), "every side must be above 0; the prop is left out");
  base.rotation = check.vec3(entry, at, "rotation", base.rotation, 360.0f);
  // Must follow the rotation read: yaw takes the y just read as its default and replaces it when
  // given. Rotation (10, 20, 0) with yaw 90 ends as (10, 90, 0).
  base.rotation.y = check.number(entry, at, "yaw", -360.0f, 360.0f, base.rotation.y);
  base.solid = readFlag(check, entry, at, "solid", base.solid);
  base.glow = readFlag(check, entry, at, "glow", base.glow);
  base.surface = readSurface(check, entry, at, "surface", base.surface);
  const std::vector<Vec3> colours = readColours(check, entry, at);
  // Starts with one zero offset, so a prop without repeats still yields exactly one copy.
  std::vector<Vec3> offsets{Vec3(0.0f)};
  // Capped while nesting, not after: a few nested repeats of 100 would otherwise ask for billions.
  for (const Repeat& r : readRepeats(check, entry, at)) {
    // Each repeat multiplies the offsets gathered so far. Count 2 with step (10, 0, 0), then count
    // 3 with step (0, 0, 4), gives z 0, 4, 8 at x 0 and then the same three at x 10.
    std::vector<Vec3> next;
    for (size_t i = 0; i < offsets.size() && next.size() < kMaxProps; ++i)
      for (int k = 0; k < r.count && next.size() < kMaxProps; ++k)
        next.push_back(offsets[i] + r.step * static_cast<float>(k));
    offsets = std::move(next);
  }
  // out is the map's whole list, so the cap counts props from earlier entries too, and a late
  // entry may be cut partway through its copies.
  for (size_t k = 0; k < offsets.size() && out.size() < kMaxProps; ++k) {
    PropLayout p = base;
    p.position += offsets[k];
    // Colours cycle in copy order across all repeats: with two colours, copies 0, 2 and 4 take the
    // first and 1, 3 and 5 the second.
    p.colour = colours[k % colours.size()];
    // Only repeated props get a number, from 0: a "Crate" placed three times becomes Crate0,
    // Crate1 and Crate2, while a single one keeps its plain name.
    if (offsets.size() > 1) p.name += std::to_string(k);
    out.push_back(std::move(p));
  }
}

void readProps(const Checker& check, const Json& root, MapLayout& map) {
  const Json* props = check.member(root, "", "props");
  if (!props) return;
  if (!props->is_array()) return check.problem("props", "expected a list");
  for (size_t i = 0; i < props->size(); ++i) readProp(check, (*props)[i], fieldName("props", i), map.props);
  if (map.props.size() >= kMaxProps)
    check.problem("props", "more than " + std::to_string(kMaxProps) + " props once repeated; the rest are left out");
}

void readLadders(const Checker& check, const Json& root, MapLayout& map) {
  const Json* ladders = check.member(root, "", "ladders");
  if (!ladders) return;
  if (!ladders->is_array()) return check.problem("ladders", "expected a list");
  for (size_t i = 0; i < ladders->size(); ++i) {
    const std::string at = fieldName("ladders", i);
    const Json& entry = (*ladders)[i];
    if (!entry.is_object()) {
      check.problem(at, "expected an object; the ladder is left out");
      continue;
    }
    // A ladder without a position is skipped instead of being put at the layout's default place.
    if (!check.member(entry, at, "position", /*required=*/true)) continue;
    LadderLayout ladder;
    const Json* name = check.member(entry, at, "name");
    ladder.name = name ? check.text(*name, fieldName(at, "name"), "Ladder") : "Ladder";
    ladder.position = check.vec3(entry, at, "position", ladder.position, kWorldLimit);
    ladder.yaw = check.number(entry, at, "yaw", -360.0f, 360.0f, ladder.yaw);
    ladder.height = check.number(entry, at, "height", 1.0f, 50.0f, ladder.height);
    ladder.colour = check.colour(entry, at, "colour", ladder.colour);
    map.ladders.push_back(std::move(ladder));
  }
}

void readWalkers(const Checker& check, const Json& root, MapLayout& map) {
  const Json* walkers = check.member(root, "", "walkers");
  if (!walkers) return;
  if (!walkers->is_array()) return check.problem("walkers", "expected a list");
  for (size_t i = 0; i < walkers->size(); ++i) {
    const std::string at = fieldName("walkers", i);
    const Json& entry = (*walkers)[i];
    if (!entry.is_object()) {
      check.problem(at, "expected an object; the walker is left out");
      continue;
    }
    const Json* points = check.member(entry, at, "points", /*required=*/true);
    if (!points) continue;
    // Exactly two, because the loop below fills points[0] and points[1] and a walker paces between
    // that pair.
    if (!points->is_array() || points->size() != 2) {
      check.problem(fieldName(at, "points"), "expected two points; the walker is left out");
      continue;
    }
    WalkerLayout walker;
    const Json* name = check.member(entry, at, "name");
    walker.name = name ? check.text(*name, fieldName(at, "name"), "Walker") : "Walker";
    for (size_t p = 0; p < 2; ++p)
      walker.points[p] = check.vec3((*points)[p], fieldName(fieldName(at, "points"), p), Vec3(0.0f), kWorldLimit);
    walker.wait = check.number(entry, at, "wait", 0.0f, 60.0f, walker.wait);
    walker.clothes = check.colour(entry, at, "colour", walker.clothes);
    map.walkers.push_back(std::move(walker));
  }
}

// The words accepted for "kind". The message in pickupKind spells them out separately, so a new
// kind has to be added in both places.
constexpr std::array<std::pair<const char*, PickupKind>, 4> kPickupKinds = {
    {{"gun", PickupKind::Gun}, {"ammo", PickupKind::Ammo}, {"health", PickupKind::Health}, {"cash", PickupKind::Cash}}};
constexpr int kMaxGunIndex = 99;  // the builder leaves out guns the roster lacks

std::optional<PickupKind> pickupKind(const Checker& check, const Json& entry, const std::string& at) {
  const Json* kind = check.member(entry, at, "kind", /*required=*/true);
  if (!kind) return std::nullopt;
  const std::string k = check.text(*kind, fieldName(at, "kind"), "");
  for (const auto& [word, value] : kPickupKinds)
    if (k == word) return value;
  check.problem(fieldName(at, "kind"), "expected \"gun\", \"ammo\", \"health\" or \"cash\", got \"" + k +
                                           "\"; the pickup is left out");
  return std::nullopt;
}

void readPickups(const Checker& check, const Json& root, MapLayout& map) {
  const Json* pickups = check.member(root, "", "pickups");
  if (!pickups) return;
  if (!pickups->is_array()) return check.problem("pickups", "expected a list");
  for (size_t i = 0; i < pickups->size(); ++i) {
    const std::string at = fieldName("pickups", i);
    const Json& entry = (*pickups)[i];
    if (!entry.is_object()) {
      check.problem(at, "expected an object; the pickup is left out");
      continue;
    }
    const std::optional<PickupKind> kind = pickupKind(check, entry, at);
    // An unknown kind was reported by pickupKind; the short circuit then skips the position check
    // for that entry.
    if (!kind || !check.member(entry, at, "position", /*required=*/true)) continue;
    PickupLayout pickup;
    pickup.kind = *kind;
    pickup.position = check.vec3(entry, at, "position", pickup.position, kWorldLimit);
    // The "gun" key is required for gun pickups and not looked at for other kinds, whose gun field
    // keeps its default.
    if (pickup.kind == PickupKind::Gun) {
      const Json* gun = check.member(entry, at, "gun", /*required=*/true);
      if (!gun) continue;
      pickup.gun = check.whole(*gun, fieldName(at, "gun"), 0, kMaxGunIndex, pickup.gun);
    }
    map.pickups.push_back(pickup);
  }
}

// Shared by the "playerStarts" entries and "fixedStart"; a missing yaw keeps StartLayout's
// default.
StartLayout readStart(const Checker& check, const Json& j, const std::string& at) {
  StartLayout s;
  s.position = check.vec3(j, at, "position", s.position, kWorldLimit);
  s.yaw = check.number(j, at, "yaw", -360.0f, 360.0f, s.yaw);
  return s;
}

void readStarts(const Checker& check, const Json& root, MapLayout& map) {
  if (const Json* starts = check.member(root, "", "playerStarts", /*required=*/true); starts && starts->is_array())
    for (size_t i = 0; i < starts->size(); ++i)
      map.playerStarts.push_back(readStart(check, (*starts)[i], fieldName("playerStarts", i)));
  // Starts from the file keep their places at the front and only the shortfall is generated, each
  // facing yaw 0. The subtraction is at least 1 inside this branch; one missing start gives a
  // single point at (0, 0, 6).
  if (map.playerStarts.size() < kMinPlayerStarts) {
    check.problem("playerStarts", "needs at least " + std::to_string(kMinPlayerStarts) + " starts, found " +
                                      std::to_string(map.playerStarts.size()) + "; adding some near the centre");
    for (const Vec3& p : ring(kMinPlayerStarts - static_cast<int>(map.playerStarts.size()), kFallbackStartRadius))
      map.playerStarts.push_back({p, 0.0f});
  }
  // Read separately and not counted towards the minimum, so a map with only a fixed start still
  // gets its generated ones.
  if (const Json* fixed = check.member(root, "", "fixedStart")) map.fixedStart = readStart(check, *fixed, "fixedStart");
}

// Three outcomes: no points gives the full ring of 12, too few are reported but kept, and enough
// are taken as they are. Unlike readStarts, it never mixes generated points with given ones.
void readSpawnPoints(const Checker& check, const Json& root, MapLayout& map) {
  if (const Json* points = check.member(root, "", "spawnPoints", /*required=*/true); points && points->is_array())
    for (size_t i = 0; i < points->size(); ++i)
      map.spawnPoints.push_back(check.vec3((*points)[i], fieldName("spawnPoints", i), Vec3(0.0f), kWorldLimit));
  if (map.spawnPoints.empty()) {
    check.problem("spawnPoints", "no spawn points; placing a ring round the centre");
    map.spawnPoints = ring(kFallbackSpawnCount, kFallbackSpawnRadius);
  } else if (map.spawnPoints.size() < kMinSpawnPoints) {
    // Kept as given: the map's author placed them, but a full wave will not find its points.
    check.problem("spawnPoints", "needs at least " + std::to_string(kMinSpawnPoints) + " points, found " +
                                     std::to_string(map.spawnPoints.size()) +
                                     "; a wave larger than that places the rest at the map's origin");
  }
}

void readFloor(const Checker& check, const Json& root, MapLayout& map) {
  if (const Json* size = check.member(root, "", "size")) {
    // The order of the tests matters: list and length come before indexing, and the number tests
    // before the conversions. Both sides are taken or neither, so [19, 50] leaves map.size at its
    // default.
    if (size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number() &&
        (*size)[0].get<float>() >= 20.0f && (*size)[1].get<float>() >= 20.0f &&
        (*size)[0].get<float>() <= 2 * kWorldLimit && (*size)[1].get<float>() <= 2 * kWorldLimit)
      map.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    else
      check.problem("size", "expected [width, depth], each from 20 to 1000; using 120 x 120");
  }
  map.floorColour = check.colour(root, "", "floorColour", map.floorColour);
  map.wallColour = check.colour(root, "", "wallColour", map.wallColour);
  map.wallHeight = check.number(root, "", "wallHeight", 0.5f, 50.0f, map.wallHeight);
  map.floorSurface = readSurface(check, root, "", "floorSurface", map.floorSurface);
  map.wallSurface = readSurface(check, root, "", "wallSurface", map.wallSurface);
}

}  // namespace

// Throws std::out_of_range for a mode outside the table; a negative mode becomes a huge index
// through the cast and throws as well.
std::string mapFileName(int mode) { return kMapFiles.at(static_cast<size_t>(mode)); }

std::string mapLayoutPath(int mode) { return appPaths().dataDir + "/maps/" + mapFileName(mode); }

// Always returns a layout, even for a file that cannot be read. The given title names the map
// unless the file has its own.
MapLayout loadMapLayout(const std::string& path, const std::string& title) {
  MapLayout map;
  map.file = path;
  map.title = title;
  const Checker check(path);
  const std::optional<Json> root = data::readJsonFile(path);
  if (root && !root->is_object()) check.problem("(top)", "expected an object");
  const Json empty = Json::object();
  // Both sides are const Json objects, so r refers to one of them without copying. That makes the
  // address test below valid, and root and empty must both outlive the readers.
  const Json& r = root && root->is_object() ? *root : empty;
  if (&r == &empty) engine::logWarning("DATA: {}: using a bare walled floor for {}", path, title);
  if (const Json* t = check.member(r, "", "title")) map.title = check.text(*t, "title", title);
  // With the empty object these calls still run and give the defaults: a floor with walls, no
  // props, and the generated rings of starts and spawn points.
  readFloor(check, r, map);
  readLook(check, r, map);
  readLamps(check, r, map);
  readProps(check, r, map);
  readLadders(check, r, map);
  readPickups(check, r, map);
  readStarts(check, r, map);
  readSpawnPoints(check, r, map);
  readWalkers(check, r, map);
  return map;
}

}  // namespace game
