// The rider's gun and the crew's health on the train: a gun's ratings set how hard, how fast and how
// far it shoots; shots land on what the view points at within range; held fire keeps the rate and a
// frozen game holds it; the crew's health runs down with the raiders' hits and fails the mission.
#include "engine/physics/physics_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builders.h"
#include "game/core/saved_keys.h"
#include "game/train/train_gun.h"
#include "game/train/train_mission.h"

namespace train_test {
namespace {

using namespace engine;
using namespace game;

/// Counts the "Damage" sent to its object.
class Target : public Component {
 public:
  float taken = 0.0f;
  // Counted apart from the damage, so a test can check how many shots landed without knowing what
  // each one takes.
  int hits = 0;
  void Damage(float d) {
    taken += d;
    ++hits;
  }
  // Messages are matched to methods by name through this table. It is static, so it is built once,
  // shared by the Target objects, and the returned pointer stays valid.
  const MessageTable* messageTable() const override {
    static const MessageTable table = MessageTable().on("Damage", &Target::Damage);
    return &table;
  }
};

class TrainGunTest : public physics_test::PhysicsTest {
 protected:
  Input& input = engine.addSystem<Input>();

  void SetUp() override { engine.setPrefs(makeMemoryPreferenceStore()); }
  // The time scale is global and the held-fire test leaves it at 0, which would freeze whatever
  // test runs next.
  void TearDown() override { Time::setTimeScale(1.0f); }

  TrainGun& gun() {
    TrainGun& g = GameObject::create("CabView").addComponent<TrainGun>();
    step();
    return g;
  }
  Target& target(float z) {
    BoxCollider& b = box("Raider", {0, 0, z}, {2, 2, 1});
    return b.gameObject().addComponent<Target>();
  }
};

TEST(TrainGunRatings, TheRecordsRatingsSetDamageRateAndRange) {
  // The values rise in a straight line: damage is 15 + 0.6 x rating, rate 1.5 + 0.09 x rating and
  // range 60 + 1.2 x rating. A rating of 50 gives 45, 6 and 120. Ratings above 100 count as 100,
  // so 250 gives the same row.
  const struct {
    float rating;
    float damage, rate, range;
  } cases[] = {{0, 15, 1.5f, 60}, {50, 45, 6.0f, 120}, {100, 75, 10.5f, 180}, {250, 75, 10.5f, 180}};
  for (const auto& c : cases) {
    GunsData record;
    record.Damage = record.FireRate = record.Range = c.rating;
    TrainGun g;
    g.fromRecord(record);
    EXPECT_FLOAT_EQ(g.damage, c.damage) << c.rating;
    EXPECT_FLOAT_EQ(g.shotsPerSecond, c.rate) << c.rating;
    EXPECT_FLOAT_EQ(g.range, c.range) << c.rating;
  }
}

TEST_F(TrainGunTest, AShotLandsOnWhatTheViewPointsAtWithinRange) {
  TrainGun& g = gun();
  g.range = 30.0f;
  Target& near = target(10.0f);
  EXPECT_TRUE(g.fire());
  EXPECT_EQ(near.taken, g.damage);
  GameObject::destroy(near.gameObject());
  // The step lets the destruction finish; a near box still in place would take the second shot
  // meant to test the range.
  step();
  Target& far = target(40.0f);
  step();
  EXPECT_FALSE(g.fire());
  EXPECT_EQ(far.hits, 0) << "out of range";
}

TEST_F(TrainGunTest, HeldFireKeepsTheRateAndAFrozenGameHoldsIt) {
  TrainGun& g = gun();
  g.shotsPerSecond = 5.0f;
  Target& t = target(10.0f);
  input.injectButton("Fire1", true);
  step(static_cast<int>(1.0f / physics_test::kDt));  // one second
  // One shot of tolerance covers where in the second the first shot falls and the step count being
  // cut to a whole number.
  EXPECT_NEAR(t.hits, 5, 1);
  Time::setTimeScale(0.0f);
  const int before = t.hits;
  // The button is still held during these steps, so it is the time scale of 0 that stops the
  // shots.
  step(50);
  EXPECT_EQ(t.hits, before);
  input.injectButton("Fire1", false);
}

TEST_F(TrainGunTest, TheCrewsHealthRunsDownAndFailsTheMissionOnce) {
  GameObject& failed = GameObject::create("FailedPanel");
  failed.setActive(false);
  TrainMission& mission = GameObject::create("TrainMission").addComponent<TrainMission>();
  mission.FailedPanel = failed;
  GameObject& rider = GameObject::create("Player");
  TrainCrew& crew = rider.addComponent<TrainCrew>();
  Canvas& canvas = createCanvas("Hud");
  UiImage& bar = createImage("CrewHealth", canvas.transform());
  crew.HealthBar = bar;
  step();
  rider.sendMessageUpwards("Damage", 30.0f);
  // Health starts at 100, so a hit of 30 leaves 70 and the bar at 0.7.
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.7f);
  // Comparisons with NaN are false, so a plain "below zero" test would let it through and turn the
  // health into NaN.
  rider.sendMessageUpwards("Damage", std::nanf(""));
  rider.sendMessageUpwards("Damage", -50.0f);
  EXPECT_FLOAT_EQ(crew.hitPoints, 70.0f) << "no healing by damage that is not a number or below 0";
  EXPECT_EQ(mission.outcome(), TrainMission::Outcome::Running);
  rider.sendMessageUpwards("Damage", 100.0f);
  // 70 less 100 would be -30; the health stops at 0.
  EXPECT_EQ(crew.hitPoints, 0.0f);
  EXPECT_EQ(mission.outcome(), TrainMission::Outcome::Failed);
  EXPECT_TRUE(failed.activeSelf());
  mission.ArriveAtStation();
  EXPECT_EQ(mission.outcome(), TrainMission::Outcome::Failed) << "a lost mission is not won after all";
}

}  // namespace
}  // namespace train_test
