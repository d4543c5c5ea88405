// The belt-fed family member: the belt shows the last rounds, and the short reload state is taken
// for a nearly empty magazine or a low reserve.
#include "game/player/machinegun.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

// Drives one machinegun with eight numbered cartridges through injected ammo counts and a Reload
// press, then reads back which cartridges are active, what nextBullet returns and which state the
// ClipPlayer plays. SetUp has to let the gun switch and its ready state finish first, so that each
// test starts with an idle gun.
constexpr float kReload = 1.0f, kReload2 = 0.6f, kReady = 0.2f;
const GunStates kBeltGun{{"fireAnim", 0.1f},  {"reloadAnim", kReload}, {"reload2Anim", kReload2},
                         {"readyAnim", kReady}, {"hideAnim", 0.2f}};

class MachinegunTest : public GunTest {
 protected:
  machinegun* gun = nullptr;

  void SetUp() override {
    GunTest::SetUp();
    gun = &addGun<machinegun>(kBeltGun, 50, 200);
    for (size_t i = 0; i < gun->belt.size(); ++i)
      gun->belt[i] = GameObject::create("bullet" + std::to_string(i + 1), &gun->transform());
    settleSwitch();
    step(frames(kReady) + 3);
  }
  int shownCartridges() const {
    int n = 0;
    for (const auto& c : gun->belt) n += c->activeSelf();
    return n;
  }
};

struct BeltCase {
  int magazine;
  int shown;
  int next;  // cartridge number fed next; 0 for none
};

TEST_F(MachinegunTest, TheBeltShowsTheLastRoundsOfTheMagazine) {
  // Below eight rounds the next cartridge is the magazine count plus one: 7 rounds give number 8,
  // held in belt[7], and an empty magazine gives number 1. With 8 or 50 rounds the whole belt
  // shows and there is none.
  const BeltCase cases[] = {{50, 8, 0}, {8, 8, 0}, {7, 7, 8}, {3, 3, 4}, {0, 0, 1}, {5, 5, 6}};
  gun->ammo = 0;  // no reload gets in the way
  for (const BeltCase& c : cases) {
    SCOPED_TRACE(c.magazine);
    gun->currentammo = c.magazine;
    step();
    EXPECT_EQ(shownCartridges(), c.shown);
    GameObject* expected = c.next ? gun->belt[static_cast<size_t>(c.next - 1)].get() : nullptr;
    EXPECT_EQ(gun->nextBullet(), expected);
  }
}

struct ReloadChoice {
  const char* name;
  int magazine, reserve;
  const char* state;
};

TEST_F(MachinegunTest, ANearlyEmptyMagazineOrALowReserveTakesTheShortReload) {
  const ReloadChoice cases[] = {
      {"plenty left and in reserve", 20, 200, "reloadAnim"},
      {"six left", 6, 200, "reload2Anim"},
      {"one left", 1, 200, "reload2Anim"},
      {"low reserve", 20, 5, "reload2Anim"},
  };
  auto* clips = gun->gameObject().getComponent<ClipPlayer>();
  for (const ReloadChoice& c : cases) {
    SCOPED_TRACE(c.name);
    gun->currentammo = c.magazine;
    gun->ammo = c.reserve;
    hold("Reload", 1);
    EXPECT_EQ(clips->playingState(), c.state);
    // Waiting out the long reload also covers the 0.6 second one, so the next case never starts in
    // the middle of a reload.
    step(frames(kReload) + 3);
    EXPECT_FALSE(gun->reloading());
  }
}

}  // namespace
}  // namespace player_test
