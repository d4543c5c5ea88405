// The hand-offs every gun shares: a grenade command needs a grenade and a second since the last
// one, and the gun stays retracted (no fire) while the thrower's throw runs; a melee strike while
// the melee weapon is out does nothing.
#include "game/player/generic_shooter.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

constexpr float kThrow = 0.6f, kSwing = 0.4f, kReady = 0.2f;
const GunStates kRifle{{"fireAnim", 0.1f}, {"reloadAnim", 1.0f}, {"readyAnim", kReady}, {"hideAnim", 0.2f}};

/// Notes the hand-off messages it hears.
struct HandOffLog : Component {
  int throws = 0, strikes = 0;
  void throwstuff() { ++throws; }
  void melee() { ++strikes; }
  const MessageTable* messageTable() const override {
    // The table is built once, on the first call, and shared by every HandOffLog; it is what ties
    // the message names to the two counters.
    static const MessageTable table = MessageTable::inherit(Component::messageTable())
                                          .on("throwstuff", &HandOffLog::throwstuff)
                                          .on("melee", &HandOffLog::melee);
    return &table;
  }
};

class HandOffTest : public GunTest {
 protected:
  genericShooter* gun = nullptr;
  HandOffLog* thrower = nullptr;
  HandOffLog* knife = nullptr;

  HandOffLog& handOff(const char* name, const char* clip, float seconds) {
    GameObject& o = GameObject::create(name, eye);
    auto& clips = o.addComponent<ClipPlayer>();
    clips.addState(clip, seconds);
    clips.setDefaultClip(clip);
    // Activating the object must not start the clip by itself.
    clips.setPlayAutomatically(false);
    o.setActive(false);
    return o.addComponent<HandOffLog>();
  }
  void SetUp() override {
    GunTest::SetUp();
    gun = &addGun<genericShooter>(kRifle);
    thrower = &handOff("Thrower", "throwAnim", kThrow);
    knife = &handOff("Knife", "swing", kSwing);
    gun->grenadethrower = thrower->transform();
    gun->meleeweapon = knife->transform();
    settleSwitch();
    step(frames(kReady) + 3);
  }
};

TEST_F(HandOffTest, AGrenadeNeedsOneInHandAndASecondSinceTheLast) {
  tap("ThrowGrenade");
  EXPECT_EQ(thrower->throws, 1);
  EXPECT_TRUE(gun->retracted());
  EXPECT_TRUE(thrower->gameObject().activeSelf());
  hold("Fire1", 5);
  EXPECT_EQ(gun->currentammo, 20) << "no shot while the gun is put aside";
  step(frames(kThrow));
  EXPECT_FALSE(gun->retracted());
  EXPECT_FALSE(thrower->gameObject().activeSelf());
  tap("ThrowGrenade");
  EXPECT_EQ(thrower->throws, 1) << "within a second of the last command";
  // With the 0.6 s throw this passes the one-second mark. The throw expected at the end also shows
  // that refused commands do not restart that second, as the tap above is only about half a second
  // old.
  step(frames(0.5f));
  inventory->grenade = 0;
  tap("ThrowGrenade");
  EXPECT_EQ(thrower->throws, 1) << "no grenade left";
  inventory->grenade = 1;
  tap("ThrowGrenade");
  EXPECT_EQ(thrower->throws, 2);
}

TEST_F(HandOffTest, AMeleeStrikeWhileTheWeaponIsOutDoesNothing) {
  tap("Melee");
  EXPECT_EQ(knife->strikes, 1);
  tap("Melee");
  EXPECT_EQ(knife->strikes, 1);
  // Waits out the swing, after which a new strike counts.
  step(frames(kSwing) + 1);
  EXPECT_FALSE(knife->gameObject().activeSelf());
  tap("Melee");
  EXPECT_EQ(knife->strikes, 2);
}

}  // namespace
}  // namespace player_test
