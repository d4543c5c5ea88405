// Pickups on the player rig: who may take them and what each type pays, the 100 cap every pickup
// holds, guns and rounds through the inventory, the heal that never passes the player's maximum,
// the coin label, the spinners, and the drops of a killed enemy taken by walking into them.
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/gameplay/cash_rotating.h"
#include "game/gameplay/coins_manager.h"
#include "game/gameplay/local_rotate.h"
#include "game/gameplay/medi_kit_rotation.h"
#include "game/gameplay/pick_up_handler.h"
#include "game/gameplay/rotate.h"
#include "game/player/generic_shooter.h"
#include "game/player/gun_fixture.h"
#include "game/scenes/enemy_stand_ins.h"
#include "game/scenes/pickup_templates.h"

namespace player_test {
namespace {

const GunStates kRifle{{"fireAnim", 0.1f}, {"reloadAnim", 1.0f}, {"readyAnim", 0.2f}, {"hideAnim", 0.2f}};

// Pickups here are mostly taken by calling onTriggerEnter with the player's capsule, so a payment
// comes from that call and not from physics; only the drop test walks the rig into one. Results
// are read where they end up: health on body, coins in the stored TotalCash, rounds in the
// inventory.
class PickupTest : public GunTest {
 protected:
  // Three guns fill slots 0 to 2, which makes 3 the first index not carried. Gun 0 is stored as
  // the selection before settleSwitch, so it is the gun in hand when a test starts. Health of 50
  // leaves room for a 10-point heal under the 100 cap.
  void SetUp() override {
    GunTest::SetUp();
    for (int i = 0; i < 3; ++i) addGun<genericShooter>(kRifle, 20, 100);
    keys::SelectedGun.set(0);
    keys::TotalCash.set(0);
    settleSwitch();
    body->hitpoints = 50.0f;
  }

  /// A pickup of `type` placed by hand far from the player, as the templates build it.
  PickUpHandler& pickup(PickUpType type, int gun = 0) {
    // Every type but Guns starts as a health kit and gets its Type overwritten before any trigger
    // or frame, so the handler has to go by Type and not by the template. The gun index matters
    // for Guns alone.
    GameObject& o = instantiate(type == PickUpType::Guns ? gunPickup(gun, "rifle") : healthPickup(), {30, 0, 30});
    PickUpHandler& p = *o.getComponent<PickUpHandler>();
    p.Type = type;
    return p;
  }
  // Hangs the spinner under a parent, so a tilted parent separates turning about the world's up
  // from turning about the spinner's own y.
  template <class Spinner>
  Transform& spinner(GameObject& parent) {
    GameObject& o = GameObject::create("Spinner", &parent.transform());
    o.addComponent<Spinner>();
    return o.transform();
  }
  // Follows the gun in hand: two reads with a switch between them would compare different guns, so
  // the switching test indexes WeaponsAmmo directly.
  int reserve() const { return inventory->WeaponsAmmo[static_cast<size_t>(inventory->currentWeapon())]; }
};

TEST_F(PickupTest, OnlyThePlayerTakesAPickupAndItsTypeDecidesWhatItPays) {
  struct Case {
    const char* name;
    const char* tag;
    PickUpType type;
    float healed;
    int coins, rounds;
    bool stays;
  };
  // The numbers are changes, not totals. The last two rows repeat types that pay and are used up,
  // so a zero there comes from the tag and not from the type.
  const Case cases[] = {
      {"health kit", "Player", PickUpType::Health, 10.0f, 0, 0, false},
      {"cash bundle", "Player", PickUpType::CashReward, 0.0f, 50, 0, false},
      {"the gun in hand", "Player", PickUpType::Guns, 0.0f, 0, weaponselector::kPickedGunRounds, true},
      {"grenade", "Player", PickUpType::Grenade, 0.0f, 0, 0, true},
      {"health kit, not the player", "Enemy", PickUpType::Health, 0.0f, 0, 0, true},
      {"cash bundle, untagged", "Untagged", PickUpType::CashReward, 0.0f, 0, 0, true},
  };
  // One rig serves all rows and its gains add up: the first row lifts health from 50 to 60, and
  // the later rows start from 60. That is why each row reads its starting values again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickUpHandler& p = pickup(c.type);
    const float hitpoints = body->hitpoints;
    const int coins = keys::TotalCash.get(), rounds = reserve();
    capsule->gameObject().setTag(c.tag);
    p.onTriggerEnter(*capsule);
    capsule->gameObject().setTag("Player");
    EXPECT_FLOAT_EQ(body->hitpoints, hitpoints + c.healed);
    EXPECT_EQ(keys::TotalCash.get(), coins + c.coins);
    EXPECT_EQ(reserve(), rounds + c.rounds);
    // Destruction is only requested at this point, so the pickup can still be read; the step at
    // the end of the row carries it out.
    EXPECT_EQ(p.gameObject().destroyRequested(), !c.stays);
    GameObject::destroy(p.gameObject());
    step();
  }
}

// No frame runs between the two calls, so the kit still exists and has to remember that it was
// taken. Paying twice would give 70.
TEST_F(PickupTest, ASecondColliderOfThePlayerInTheSameFrameIsNotPaidAgain) {
  PickUpHandler& p = pickup(PickUpType::Health);
  p.onTriggerEnter(*capsule);
  p.onTriggerEnter(*capsule);
  EXPECT_FLOAT_EQ(body->hitpoints, 60.0f);
}

TEST_F(PickupTest, WhileAnyPickupIsInTheSceneHitPointsAreHeldAtOneHundred) {
  struct Case {
    float before, after;
  };
  // A grenade that nobody touches is enough, since the clamp runs in the pickup's own frame. It
  // only lowers: 40 stays 40, while 100.5 comes down to 100.
  pickup(PickUpType::Grenade);
  for (const Case c : {Case{40.0f, 40.0f}, Case{100.0f, 100.0f}, Case{100.5f, 100.0f}, Case{1000.0f, 100.0f}}) {
    body->hitpoints = c.before;
    step();
    EXPECT_FLOAT_EQ(body->hitpoints, c.after) << c.before;
  }
}

TEST_F(PickupTest, AGunPickupGivesRoundsForTheGunInHandSwitchesToAnotherAndIgnoresOnesNotCarried) {
  // Unlike the health kit, one gun pickup pays on both calls with no frame between them, because
  // it is not used up.
  PickUpHandler& same = pickup(PickUpType::Guns, 0);
  same.onTriggerEnter(*capsule);
  same.onTriggerEnter(*capsule);
  EXPECT_EQ(inventory->WeaponsAmmo[0], 100 + 2 * weaponselector::kPickedGunRounds) << "it stays and gives again";

  // 3 is one past the last carried slot and -1 one before the first. settleSwitch gives a wrongly
  // started switch time to finish, so it would show in the check.
  for (int missing : {3, -1}) {
    pickup(PickUpType::Guns, missing).onTriggerEnter(*capsule);
    settleSwitch();
    EXPECT_EQ(inventory->currentWeapon(), 0) << missing << " is not wrapped onto a carried gun";
  }
  // Copied after the pickups above have paid, so only the switch to gun 2 lies between the two
  // readings of gun 0's rounds.
  const std::vector<int> before = inventory->WeaponsAmmo;
  pickup(PickUpType::Guns, 2).onTriggerEnter(*capsule);
  settleSwitch();
  EXPECT_EQ(inventory->currentWeapon(), 2);
  EXPECT_EQ(inventory->WeaponsAmmo[0], before[0]) << "switching pays no rounds to the old gun";
}

TEST_F(PickupTest, AHealthPickupNeverLeavesThePlayerAboveTheirMaximumOnceTheLastPickupIsGone) {
  // The cap of 100 lives on the pickups; the player's own maximum must hold without them.
  struct Case {
    float maximum, before, after;
  };
  // 995 + 10 would be 1005 and is held at 1000; 10080 + 10 is held at 10085; 50 + 10 gives the
  // full 60.
  for (const Case c : {Case{1000.0f, 995.0f, 1000.0f}, Case{10085.0f, 10080.0f, 10085.0f}, Case{1000.0f, 50.0f, 60.0f}}) {
    SCOPED_TRACE(c.before);
    body->maxhitpoints = c.maximum;
    body->hitpoints = c.before;
    PickUpHandler& last = *instantiate(healthPickup(), {30, 0, 30}).getComponent<PickUpHandler>();
    last.onTriggerEnter(*capsule);  // taken before any pickup's frame clamps
    EXPECT_FLOAT_EQ(body->hitpoints, c.after);
    // The kit has to be really gone before the second half means anything, as its frame clamp
    // would hide a later rise above 100.
    step(3);
    ASSERT_EQ(GameObject::find("HealthPickup"), nullptr);
    const float left = body->hitpoints;  // the taken kit's last frame still held it at 100
    EXPECT_LE(left, std::min(c.after, PickUpHandler::kHitPointCap));
    step(30);
    EXPECT_FLOAT_EQ(body->hitpoints, left) << "nothing lifts it once no pickup is left";
  }
}

TEST_F(PickupTest, TheCoinLabelFollowsTheStoreAndRewardedCoinsAddsToIt) {
  GameObject& hud = GameObject::create("Coins");
  CoinsManager& coins = hud.addComponent<CoinsManager>();
  coins.CoinsText = GameObject::create("CoinsText", &hud.transform()).addComponent<Text>();
  keys::TotalCash.set(120);
  // The label is checked with no frame in between, so RewardedCoins has to write both the store
  // and the text itself: 120 + 50 = 170.
  coins.RewardedCoins(50);
  EXPECT_EQ(keys::TotalCash.get(), 170);
  EXPECT_EQ(coins.CoinsText->text(), "170");
  instantiate(cashPickup(), {30, 0, 30}).getComponent<PickUpHandler>()->onTriggerEnter(*capsule);
  step();
  EXPECT_EQ(coins.CoinsText->text(), "220") << "paid elsewhere, shown on the next frame";
}

TEST_F(PickupTest, SpinnersTurnByScaledTimeExceptRotateWhichTurnsEveryFrame) {
  const Quat tilt = eulerToQuat({0, 0, 90});  // a spinner's own y lies across the world's up
  GameObject& tilted = GameObject::create("Tilted");
  tilted.transform().setRotation(tilt);
  Transform& cash = spinner<CashRotating>(tilted);
  Transform& kit = spinner<MediKitRotation>(tilted);
  Transform& local = spinner<LocalRotate>(tilted);
  Transform& tumbler = spinner<Rotate>(tilted);
  const Vec3 start = tumbler.forward();
  step();
  // A quaternion and its negative are the same rotation, so the dot product is compared by its
  // absolute value.
  const auto near = [](const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; };
  // The order of the product picks the axis: turn * tilt turns about the world's up, tilt * turn
  // about the tilted y. With a 90 degree tilt the two differ, so a spinner using the wrong axis
  // fails.
  const auto turn = [](float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); };
  EXPECT_TRUE(near(cash.rotation(), turn(100.0f * kDt, kUp) * tilt)) << "about the world's up";
  EXPECT_TRUE(near(kit.rotation(), turn(100.0f * kDt, kUp) * tilt)) << "about the world's up";
  EXPECT_TRUE(near(local.rotation(), tilt * turn(30.0f * kDt, kUp))) << "about its own y";
  engine.setTimeScale(0.0f);
  const Quat cashFrozen = cash.rotation();
  step();
  engine.setTimeScale(1.0f);
  EXPECT_TRUE(near(cash.rotation(), cashFrozen)) << "paused";
  // The clamp keeps a rounding error just past 1 from turning acos into NaN. Forward is at right
  // angles to x, so its angle equals the whole turn, and 50 + 50 = 100 stays under the 180 that
  // acos can tell apart.
  const float tumbled = glm::degrees(std::acos(std::clamp(glm::dot(tumbler.forward(), start), -1.0f, 1.0f)));
  EXPECT_NEAR(tumbled, 100.0f, 0.01f) << "50 about x in each of two frames, paused or not";
}

TEST_F(PickupTest, AKilledEnemysDropIsAPickupThePlayerTakesByWalkingIntoIt) {
  struct Case {
    const char* drop;
    float healed;
    int coins, rounds;
  };
  const Case cases[] = {{"AmmoPickup", 0.0f, 0, weaponselector::kPickedGunRounds},
                        {"HealthPickup", 10.0f, 0, 0},
                        {"CashPickup", 0.0f, 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    // The row before left the player past z = 4. Starting again from the origin puts the next drop
    // in the path of the walk.
    capsule->transform().setPosition({0, 0, 0});
    step(2);
    EnemyDamageController& enemy = *instantiate(soldierStandIns()[0], {0, 0, 4}).getComponent<EnemyDamageController>();
    // The enemy's list is cut to the one drop under test, so which drop appears is known.
    for (const Prefab& drop : enemyDrops())
      if (drop.name == c.drop) enemy.RewardSpawnOnDeath = {drop};
    enemy.DamageMain(1000.0f);
    step(frames(EnemyDamageController::kRagdollSeconds + 0.2f));  // the body is out of the way
    ASSERT_NE(GameObject::find(c.drop), nullptr);
    // Set just before the walk, so the comparison covers only what happens on the way through the
    // drop.
    body->hitpoints = 50.0f;
    const int coins = keys::TotalCash.get(), rounds = reserve();
    input.injectAxis("Vertical", 1.0f);
    step(frames(1.5f));
    input.injectAxis("Vertical", 0.0f);
    step(frames(1.0f));
    EXPECT_GT(feet().z, 4.0f) << "walked through the spot";
    EXPECT_FLOAT_EQ(body->hitpoints, 50.0f + c.healed);
    EXPECT_EQ(keys::TotalCash.get(), coins + c.coins);
    EXPECT_EQ(reserve(), rounds + c.rounds);
    // A drop that is not used up would pay again in the next row's walk; the null check covers
    // those already taken.
    if (GameObject* left = GameObject::find(c.drop)) GameObject::destroy(*left);
    step();
  }
}

}  // namespace
}  // namespace player_test
