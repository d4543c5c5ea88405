// Hit points: regeneration and its rounded read-out, the "Damage" message, the hurt overlay, the
// pickup, and what low and zero health tell the level controller.
#include "game/gameplay/gameplay_fixture.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Checks what hit points do to the player's own read-outs and then to a whole level. The first
// fixture wires text, bar and overlay to the controller by hand and reads them after messages,
// pickups and frames. The second builds a level, sets hit points, runs frames and reads the revive
// panel and the failure flag from the game manager.
class HealthTest : public PlayerTest {
 protected:
  void SetUp() override {
    floor();
    spawn({0, 0, 0});
    body->healthtext = GameObject::create("healthtext").addComponent<Text>();
    body->HealthBar = GameObject::create("HealthBar").addComponent<UiImage>();
    GameObject& overlay = GameObject::create("DamageColor");
    overlay.setActive(false);
    body->DamageColor = overlay.addComponent<UiImage>();
  }
};

// The bar follows the rounded percentage, not the raw one: 101 of 200 is 50.5, which reads 50 and
// fills 0.5 rather than 0.505.
struct RegenCase {
  const char* name;
  float maximum, before;
  const char* text;  // after one frame of 1 hit point
  float bar;  // the image keeps its fill within [0, 1]
};

TEST_F(HealthTest, RegenerationRoundsThePercentageHalfToEven) {
  const RegenCase cases[] = {
      {"50.5 goes down to the even 50", 200.0f, 100.0f, "50", 0.5f},
      {"51.5 goes up to the even 52", 200.0f, 102.0f, "52", 0.52f},
      {"the last step may pass the maximum", 100.0f, 99.6f, "101", 1.0f},
      {"100.5 reads 100", 100.0f, 99.5f, "100", 1.0f},
  };
  // The rate is per second, so dividing by the frame time gives one point a frame.
  body->regen = 1.0f / kDt;
  for (const RegenCase& c : cases) {
    SCOPED_TRACE(c.name);
    body->maxhitpoints = c.maximum;
    body->hitpoints = c.before;
    step();
    EXPECT_EQ(body->healthtext->text(), c.text);
    EXPECT_FLOAT_EQ(body->HealthBar->fillAmount(), c.bar);
    // The first two cases end at 101 and 103 of 200 and would go on regaining, so only those at
    // 100.6 and 100.5 of 100 run the extra frame.
    if (body->hitpoints < c.maximum) continue;
    step();
    EXPECT_EQ(body->healthtext->text(), c.text) << "at or above the maximum nothing is regained";
  }
}

TEST_F(HealthTest, TheDamageMessageFromAPartOfThePlayerHurtsAndKicksTheView) {
  const float pitchBefore = pitch->pitch();
  eye->gameObject().sendMessageUpwards("Damage", 30.0f);
  EXPECT_FLOAT_EQ(body->hitpoints, 970.0f);
  // The kick is read before any frame runs, so the message itself applies it: 30 / 3 x 20 x 0.02
  // is 4 degrees.
  EXPECT_NEAR(pitch->pitch() - pitchBefore, 30.0f / 3.0f * 20.0f * kDt, 1e-4f);
  step();
  EXPECT_TRUE(body->DamageColor->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(body->DamageColor->color().a, 0.3f) << "the red overlay";
  step(static_cast<int>(2.0f / kDt) + 1);
  EXPECT_FALSE(playercontroller::isTakingDamage) << "the flash lasts 2 s";
  step(100);
  EXPECT_LT(body->DamageColor->color().a, 0.01f) << "and fades away";
}

TEST_F(HealthTest, APickupHealsALivingPlayerUpToTheMaximumOnly) {
  body->maxhitpoints = 100.0f;
  body->hitpoints = 85.0f;
  body->HealthReceived();
  EXPECT_FLOAT_EQ(body->hitpoints, 95.0f);
  EXPECT_EQ(body->healthstring, "95");
  // A pickup gives 10, so this one would reach 105 without the cap.
  body->HealthReceived();
  EXPECT_FLOAT_EQ(body->hitpoints, 100.0f) << "a full player is no stronger for it";
  body->hitpoints = 0.0f;
  step();
  body->HealthReceived();
  EXPECT_FLOAT_EQ(body->hitpoints, 0.0f) << "no pickup raises the dead";
}

}  // namespace
}  // namespace player_test

namespace gameplay_test {
namespace {

class PlayerHealthLevelTest : public GameplayFixture {};

// The offer holds for hit points above 0 and up to 15 inclusive; at 0 or below the failure takes
// its place.
struct ThresholdCase {
  const char* name;
  float hitpoints;
  bool offer, fails;
};

TEST_F(PlayerHealthLevelTest, LowHealthOffersTheReviveAndZeroFailsTheLevel) {
  const ThresholdCase cases[] = {
      {"just above the offer", 15.5f, false, false},
      {"at 15 the offer opens", 15.0f, true, false},
      {"just above zero", 0.5f, true, false},
      {"at exactly zero: no offer, a failure", 0.0f, false, true},
      {"below zero", -20.0f, false, true},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    playercontroller& body = *playercontroller::instance;
    // With regeneration on, the frame could lift 15 over the limit before the check.
    body.regen = 0.0f;
    body.hitpoints = c.hitpoints;
    engine.runFrame(kDt);
    EXPECT_EQ(gm->RevivePanel->activeSelf(), c.offer);
    EXPECT_EQ(gm->levelFailed(), c.fails);
    EXPECT_EQ(body.respondstoInput, !c.fails) << "the dead take no more input";
    gm->CloseRevivePanel();
  }
}

TEST_F(PlayerHealthLevelTest, TheDeadDoNotRegenerate) {
  build();
  playercontroller& body = *playercontroller::instance;
  // The regeneration rate is left as built here, so a second of frames would show any gain.
  body.hitpoints = 0.0f;
  runSeconds(1.0f);
  EXPECT_FLOAT_EQ(body.hitpoints, 0.0f);
  EXPECT_TRUE(gm->levelFailed());
}

}  // namespace
}  // namespace gameplay_test
