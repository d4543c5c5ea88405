// The gun roster: the shipped file loads without a word and keeps the shop's rules; a gun's shot
// interval is the time its fire (and pump) states take; values that break a behaviour's rules are
// reported with file, field and problem and replaced by the built-in gun's.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <fstream>
#include <set>

#include "engine/core/log_capture.h"
#include "flows/temp_dir.h"
#include "game/player/gun_roster.h"
#include "game/scenes/art_meshes.h"

namespace {

using game::GunBehaviour;
using game::GunRoster;
using game::GunStats;
using game::HeadShots;
using Json = nlohmann::json;

// Loads gun files through loadGunRoster and compares the result with defaultGunRoster, the source
// of replacements for whatever a file gets wrong. This test carries weight for the others: because
// the shipped file equals the built-in guns and logs no DATA: line, the bad-value cases can spoil
// one entry of it and expect the built-in roster back. Spoiled and extended files go to a
// temporary directory, so the shipped one is only read. A LogCapture has to exist before the load
// whose warnings it should hold. The interval and head-shot tests work on the built-in guns and
// the behaviours alone.
TEST(GunRoster, ShippedRosterLoadsCleanlyAndKeepsTheShopsRules) {
  LogCapture log;
  const GunRoster roster = game::loadGunRoster(game::gunRosterPath());
  EXPECT_FALSE(log.contains("DATA:")) << log.text();
  ASSERT_GE(roster.guns.size(), 8u);
  EXPECT_EQ(roster, game::defaultGunRoster()) << "the file and the built-in guns agree";

  // Sets drop duplicates, so their sizes count distinct behaviours and models; the model count
  // equals the gun count only if no two guns share one.
  std::set<GunBehaviour> behaviours;
  std::set<std::string> models;
  for (size_t i = 0; i < roster.guns.size(); ++i) {
    const GunStats& g = roster.guns[i];
    SCOPED_TRACE(g.name);
    behaviours.insert(g.behaviour);
    models.insert(g.model);
    EXPECT_TRUE(game::gunModelMesh(g.model)) << "its model exists";
    // Guns 1 to 3 are offered after the level of their own number and the rest carry 0: gun 2
    // gives 2, gun 5 gives 0.
    EXPECT_EQ(g.offeredAfterLevel, i >= 1 && i <= 3 ? static_cast<int>(i) : 0) << "gun " << i;
    if (i > 0) {
      // Starts at gun 1 because gun 0 has no predecessor; equal neighbouring prices pass.
      EXPECT_GE(g.price, roster.guns[i - 1].price) << "prices climb along the shop";
    }
    EXPECT_GT(g.shotInterval(), 0.0f);
  }
  EXPECT_EQ(roster.guns[0].price, 0) << "gun 0 is always owned";
  EXPECT_GE(behaviours.size(), 6u);
  EXPECT_EQ(models.size(), roster.guns.size()) << "every gun has a model of its own";
  const auto rocket = std::find_if(roster.guns.begin(), roster.guns.end(),
                                   [](const GunStats& g) { return g.behaviour == GunBehaviour::RPG; });
  // Must be an ASSERT, since the next check dereferences the iterator and would read past the end
  // if no gun matched.
  ASSERT_NE(rocket, roster.guns.end()) << "a gun launches a physical projectile";
  EXPECT_TRUE(rocket->projectile);
}

TEST(GunRoster, ShotIntervalIsTheTimeTheFireAndPumpStatesTake) {
  const GunRoster roster = game::defaultGunRoster();
  struct Case {
    size_t gun;
    float interval;
  };
  // A blaster or a shotgun pumps after every shot; the rest wait their fire state at its speed.
  for (const Case& c : {Case{0, 0.12f + 0.14f}, Case{1, 0.11f / 1.1f}, Case{2, 0.2f + 0.55f},
                        Case{3, 0.14f / 1.1f}, Case{6, 0.06f / 1.2f}}) {
    SCOPED_TRACE(roster.guns[c.gun].name);
    // By hand: gun 0 gives 0.12 + 0.14 = 0.26 s, gun 1 gives 0.11 / 1.1 = 0.1 s, gun 2 gives 0.2 +
    // 0.55 = 0.75 s and gun 6 gives 0.06 / 1.2 = 0.05 s. The tolerance absorbs float rounding.
    EXPECT_NEAR(roster.guns[c.gun].shotInterval(), c.interval, 1e-5f);
  }
  // The machine gun fires faster than the rifle and the minigun faster still; no gun waits longer
  // between shots than the sniper's bolt (the launcher, with one rocket, reloads after each).
  EXPECT_LT(roster.guns[5].shotInterval(), roster.guns[1].shotInterval());
  EXPECT_LT(roster.guns[6].shotInterval(), roster.guns[5].shotInterval());
  // The loop includes gun 4 itself, hence less than or equal.
  for (const GunStats& g : roster.guns) EXPECT_LE(g.shotInterval(), roster.guns[4].shotInterval()) << g.name;

  // A copy, so the roster keeps its own fire state.
  GunStats rifle = roster.guns[1];
  // Length 0.3 s at speed 2 plays in 0.15 s. Nothing else in the copy changes, so the new interval
  // can only come from this state.
  rifle.states["fireAnim"] = {0.3f, 2.0f};
  EXPECT_NEAR(rifle.shotInterval(), 0.15f, 1e-6f) << "only the state sets the rate";
}

TEST(GunRoster, HeadShotsFollowTheBehaviour) {
  const std::pair<GunBehaviour, HeadShots> cases[] = {
      {GunBehaviour::blaster, HeadShots::Unchanged}, {GunBehaviour::genericShooter, HeadShots::On},
      {GunBehaviour::akimboShooter, HeadShots::On},  {GunBehaviour::machinegun, HeadShots::Off},
      {GunBehaviour::shotgun, HeadShots::Off},       {GunBehaviour::minigun, HeadShots::Off},
      {GunBehaviour::RPG, HeadShots::Off}};
  for (auto [behaviour, headShots] : cases)
    EXPECT_EQ(game::headShotsOf(behaviour), headShots) << game::behaviourName(behaviour);
}

// Parses the file anew on each call, so a caller may edit the result without touching another
// case. An unreadable or malformed file makes parse throw, which fails the calling test.
Json shippedFile() {
  std::ifstream in(game::gunRosterPath());
  return Json::parse(in);
}

// Writing through a JSON pointer creates a missing last member, so the same helper changes a
// value, as with /guns/2/projectilecount, and adds one that does not belong, as with
// /guns/1/states/pumpAnim.
void set(Json& j, const std::string& pointer, Json value) { j[Json::json_pointer(pointer)] = std::move(value); }

// Takes the parent and the key apart because a member is removed from the object that holds it.
// The parent must exist: a missing one would be created as null, and erasing from null throws.
void erase(Json& j, const std::string& parent, const std::string& key) {
  j[Json::json_pointer(parent)].erase(key);
}

// One way to spoil the file. The text returned by spoil picks what is written: an empty string
// means the edited JSON, "-" means no file at all, and anything else is written as it stands.
struct BadCase {
  const char* what;
  std::function<std::string(Json&)> spoil;  // edits the shipped file, or returns the file's whole text
  std::string message;                      // part of the warning, after the file's name
  std::function<bool(const GunRoster&, const GunRoster&)> usesDefault;  // (loaded, built-in)
};

// Runs each case through a real file: spoil the shipped JSON, write it, load it, then check the
// warning's path, its message and the values that took the place of the bad ones.
TEST(GunRoster, BadValuesAreReportedAndReplacedByTheBuiltInGuns) {
  using R = const GunRoster&;
  // Compares whole rosters, which also shows that no other gun was disturbed. It fits wherever the
  // replacement restores the shipped value; the narrower checks in the table look at just the
  // field or gun concerned.
  auto same = [](R a, R b) { return a == b; };
  // Some rows show the replacement in numbers: an akimbo magazine of 25 is odd and comes back as
  // the built-in 26, one shotgun pellet becomes 8, and a list of three guns is filled up to eight.
  // In the last row a ninth gun with an unknown behaviour has no built-in counterpart, so it is
  // left out and the roster still equals the built-in one.
  const std::vector<BadCase> cases = {
      {"no file", [](Json&) { return std::string("-"); }, "cannot read the file", same},
      {"not JSON", [](Json&) { return std::string("{\"guns\": [1, "); }, "not valid JSON", same},
      {"no gun list", [](Json&) { return std::string("{\"weapons\": []}"); }, "guns: missing", same},
      {"too few guns", [](Json& j) { j["guns"] = Json::array({j["guns"][0], j["guns"][1], j["guns"][2]}); return std::string(); },
       "guns: has 3 guns, at least 8 needed", [](R a, R b) { return a.guns.size() == 8 && a.guns[5] == b.guns[5]; }},
      {"a shotgun with one pellet", [](Json& j) { set(j, "/guns/2/projectilecount", 1); return std::string(); },
       "guns[2].projectilecount: expected a whole number from 2 to 32",
       [](R a, R) { return a.guns[2].projectilecount == 8; }},
      {"a pistol firing three rays", [](Json& j) { set(j, "/guns/0/projectilecount", 3); return std::string(); },
       "guns[0].projectilecount: the blaster behaviour fires one ray a shot",
       [](R a, R) { return a.guns[0].projectilecount == 1; }},
      {"head shots on a shotgun", [](Json& j) { set(j, "/guns/2/headShots", true); return std::string(); },
       "guns[2].headShots: the shotgun behaviour rules out head shots",
       [](R a, R) { return a.guns[2].headShots() == HeadShots::Off; }},
      {"no head shots on a rifle", [](Json& j) { set(j, "/guns/1/headShots", false); return std::string(); },
       "guns[1].headShots: the genericShooter behaviour allows head shots",
       [](R a, R) { return a.guns[1].headShots() == HeadShots::On; }},
      {"a head-shot flag on a blaster", [](Json& j) { set(j, "/guns/0/headShots", true); return std::string(); },
       "guns[0].headShots: the blaster behaviour leaves head shots", same},
      {"a fire state of no length", [](Json& j) { set(j, "/guns/1/states/fireAnim/length", 0); return std::string(); },
       "guns[1].states.fireAnim.length: expected a number",
       [](R a, R b) { return a.guns[1].shotInterval() == b.guns[1].shotInterval(); }},
      {"a reload played fast", [](Json& j) { set(j, "/guns/0/states/reloadAnim/speed", 2); return std::string(); },
       "guns[0].states.reloadAnim.speed: the blaster behaviour waits this state's length",
       [](R a, R) { return a.guns[0].state("reloadAnim").speed == 1.0f; }},
      {"a pump played fast", [](Json& j) { set(j, "/guns/2/states/pumpAnim/speed", 3); return std::string(); },
       "guns[2].states.pumpAnim.speed", [](R a, R b) { return a.guns[2].shotInterval() == b.guns[2].shotInterval(); }},
      {"a missing state", [](Json& j) { erase(j, "/guns/5/states", "reload2Anim"); return std::string(); },
       "guns[5].states.reload2Anim: missing",
       [](R a, R b) { return a.guns[5].state("reload2Anim") == b.guns[5].state("reload2Anim"); }},
      {"a pump on a rifle", [](Json& j) { set(j, "/guns/1/states/pumpAnim", {{"length", 0.3}}); return std::string(); },
       "guns[1].states.pumpAnim: the genericShooter behaviour has no such state",
       [](R a, R b) { return a.guns[1].shotInterval() == b.guns[1].shotInterval(); }},
      {"an unknown behaviour", [](Json& j) { set(j, "/guns/3/behaviour", "laser"); return std::string(); },
       "guns[3].behaviour: expected one of", [](R a, R) { return a.guns[3].behaviour == GunBehaviour::akimboShooter; }},
      {"an unknown model", [](Json& j) { set(j, "/guns/4/model", "raygun"); return std::string(); },
       "guns[4].model: no gun model is called \"raygun\"", [](R a, R) { return a.guns[4].model == "sniper"; }},
      {"a rocket launcher without its rocket", [](Json& j) { erase(j, "/guns/7", "projectile"); return std::string(); },
       "guns[7].projectile: missing", [](R a, R b) { return a.guns[7].projectile == b.guns[7].projectile; }},
      {"a rocket of no damage", [](Json& j) { set(j, "/guns/7/projectile/damage", -5); return std::string(); },
       "guns[7].projectile.damage", [](R a, R b) { return a.guns[7].projectile == b.guns[7].projectile; }},
      {"a rifle launching rockets", [](Json& j) { set(j, "/guns/1/projectile", {{"speed", 20}}); return std::string(); },
       "guns[1].projectile: the genericShooter behaviour launches nothing", [](R a, R) { return !a.guns[1].projectile; }},
      {"a casing from the rocket launcher", [](Json& j) { set(j, "/guns/7/shellejectdelay", 0.1); return std::string(); },
       "guns[7].shellejectdelay: the RPG behaviour ejects no casing", same},
      {"an odd magazine for two hands", [](Json& j) { set(j, "/guns/3/clipSize", 25); return std::string(); },
       "guns[3].clipSize: the akimboShooter behaviour needs a magazine in steps of 2", [](R a, R) { return a.guns[3].clipSize == 26; }},
      {"hands firing at two rates", [](Json& j) { set(j, "/guns/3/states/fireAnim2/length", 0.3); return std::string(); },
       "guns[3].states.fireAnim2: the two hands fire in turn",
       [](R a, R) { return a.guns[3].state("fireAnim2") == a.guns[3].state("fireAnim1"); }},
      {"a belt shorter than its eight cartridges", [](Json& j) { set(j, "/guns/5/clipSize", 6); return std::string(); },
       "guns[5].clipSize: expected a whole number from 8", [](R a, R b) { return a.guns[5].clipSize == b.guns[5].clipSize; }},
      {"a price on gun 0", [](Json& j) { set(j, "/guns/0/price", 100); return std::string(); },
       "guns[0].price: gun 0 is always owned", same},
      {"no offer on gun 2", [](Json& j) { erase(j, "/guns/2", "offeredAfterLevel"); return std::string(); },
       "guns[2].offeredAfterLevel: missing", same},
      {"gun 1 offered after level 3", [](Json& j) { set(j, "/guns/1/offeredAfterLevel", 3); return std::string(); },
       "guns[1].offeredAfterLevel: gun 1 is the one offered after level 1", same},
      {"an offer on gun 5", [](Json& j) { set(j, "/guns/5/offeredAfterLevel", 5); return std::string(); },
       "guns[5].offeredAfterLevel: only guns 1 to 3", same},
      {"aiming wider than the hip", [](Json& j) { set(j, "/guns/1/spreadAim", 0.5); return std::string(); },
       "guns[1].spreadAim: expected a number from 0 to 0.07", same},
      {"a rating over 100", [](Json& j) { set(j, "/guns/4/ratings/Scope", 150); return std::string(); },
       "guns[4].ratings.Scope", same},
      {"no damage", [](Json& j) { set(j, "/guns/6/damage", 0); return std::string(); }, "guns[6].damage", same},
      {"a gun that is not an object", [](Json& j) { set(j, "/guns/4", "sniper"); return std::string(); },
       "guns[4]: expected an object; using the built-in gun", same},
      {"an extra gun of no known behaviour",
       [](Json& j) { j["guns"].push_back({{"behaviour", "laser"}}); return std::string(); },
       "guns[8].behaviour: expected one of blaster, genericShooter", same},
  };
  const GunRoster builtIn = game::defaultGunRoster();
  TempDir dir;
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.path() + "/guns.json";
    // Clears the previous case's file, as all cases share one path and a case that writes nothing
    // must find nothing there. Removing an absent file is no error.
    std::filesystem::remove(path);
    Json file = shippedFile();
    // Has to run before the write, because it may edit file in place as well as return text.
    const std::string text = c.spoil(file);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    if (text != "-") std::ofstream(path) << (text.empty() ? file.dump(2) : text);
    // A new capture for each case, so an earlier case's warning cannot satisfy this one's checks.
    LogCapture log;
    const GunRoster roster = game::loadGunRoster(path);
    EXPECT_TRUE(log.contains("DATA: " + path + ": ")) << "the warning names the file\n" << log.text();
    EXPECT_TRUE(log.contains(c.message)) << log.text();
    EXPECT_TRUE(c.usesDefault(roster, builtIn)) << log.text();
  }
}

TEST(GunRoster, AnExtraGunJoinsTheShopAtTheEnd) {
  Json file = shippedFile();
  // Starting from a complete gun means every field the genericShooter behaviour needs is present
  // and valid, so a warning could only come from the changes below.
  Json extra = file["guns"][1];
  extra["name"] = "CARBINE";
  extra["price"] = 25000;
  // Only guns 1 to 3 may name a level, and this copy of gun 1 will sit at index 8; keeping the
  // field would log a warning.
  extra.erase("offeredAfterLevel");
  file["guns"].push_back(extra);
  TempDir dir;
  const std::string path = dir.path() + "/guns.json";
  std::ofstream(path) << file.dump();
  LogCapture log;
  const GunRoster roster = game::loadGunRoster(path);
  EXPECT_FALSE(log.contains("DATA:")) << log.text();
  // Stops the test here if the gun was dropped, since the lines below index element 8.
  ASSERT_EQ(roster.guns.size(), 9u);
  EXPECT_EQ(roster.guns[8].name, "CARBINE");
  EXPECT_EQ(roster.guns[8].behaviour, GunBehaviour::genericShooter);
}

}  // namespace
