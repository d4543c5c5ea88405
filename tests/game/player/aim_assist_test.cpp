// The aim assist on the player: which enemy it takes (the viewport band, the nearest, the first of
// a tie), when it turns the first-person camera (a clear ray back to the player, nearer than 16 m,
// the vertical look axis at rest), where it turns it, and when it lets go.
#include "engine/render/camera.h"
#include "game/actors/body_parts_damage.h"
#include "game/player/my_player_ai.h"
#include "game/player/player_fixture.h"

namespace player_test {
namespace {

class AimAssistTest : public PlayerTest {
 protected:
  void SetUp() override {
    floor();
    spawn({0, 0, 0});
    view = &eye->gameObject().addComponent<Camera>();
    assist = &body->gameObject().addComponent<myPlayerAi>();
    assist->fpcamera = eye->gameObject();
    step();
  }

  /// An enemy on the ground where the camera sees it at viewport width `x`, `depth` metres ahead.
  GameObject& enemyAt(float x, float depth) {
    Vec3 at = view->viewportToWorldPoint({x, 0.5f, depth});
    at.y = 0.0f;  // the camera has no roll: the height leaves the width where it was
    return enemyAt(at);
  }
  GameObject& enemyAt(const Vec3& at) {
    GameObject& e = GameObject::create("Enemy");
    e.setTag("Enemy");
    e.transform().setPosition(at);
    return e;
  }
  /// Starts a case afresh: no enemies, the camera as it was, the assist never switched on.
  void reset() {
    for (GameObject* e : GameObject::findGameObjectsWithTag("Enemy")) GameObject::destroy(*e);
    step();
    eye->setLocalRotation(kIdentity);
    assist->allowTargetAim = false;
    assist->currentTarget = nullptr;
  }

  Camera* view = nullptr;
  myPlayerAi* assist = nullptr;
};

TEST_F(AimAssistTest, TakesTargetsInsideTheBandAndTurnsTheCameraOnlyWithinSixteenMetres) {
  struct Case {
    const char* what;
    float x, depth;
    bool taken, turned;
  };
  for (const Case c : {Case{"centre", 0.45f, 10.0f, true, true}, Case{"just inside left", 0.21f, 10.0f, true, true},
                       Case{"just inside right", 0.59f, 10.0f, true, true},
                       Case{"left of the band", 0.19f, 10.0f, false, false},
                       Case{"right of the band", 0.61f, 10.0f, false, false},
                       Case{"near the limit", 0.5f, 15.0f, true, true}}) {
    reset();
    enemyAt(c.x, c.depth);
    step();
    EXPECT_EQ(assist->allowTargetAim, c.taken) << c.what;
    EXPECT_EQ(assist->currentTarget != nullptr, c.turned) << c.what;
    EXPECT_EQ(eye->localRotation() != kIdentity, c.turned) << c.what;
  }
}

TEST_F(AimAssistTest, LetsGoAtSixteenMetresBehindTheCameraOrWhenTheViewTilts) {
  struct Case {
    const char* what;
    Vec3 at;
    float mouseY;
  };
  for (const Case c : {Case{"16 m away", {0, 0, 16}, 0.0f}, Case{"17 m away", {0, 0, 17}, 0.0f},
                       Case{"behind", {0, 0, -5}, 0.0f}, Case{"looking up", {0, 0, 8}, 0.3f}}) {
    reset();
    enemyAt(c.at);
    input.injectAxis("Mouse Y", c.mouseY);
    step();
    input.injectAxis("Mouse Y", 0.0f);
    EXPECT_EQ(assist->currentTarget, nullptr) << c.what;
    EXPECT_EQ(eye->localRotation(), kIdentity) << c.what << ": the camera is not turned";
  }
}

TEST_F(AimAssistTest, AWallBetweenDropsTheTargetAndTheFirstOfTwoEqualEnemiesIsKept) {
  box("Wall", {0, 1, 4}, {6, 2, 0.3f});
  enemyAt({0, 0, 8});
  step();
  EXPECT_TRUE(assist->allowTargetAim) << "seen in the band, though behind the wall";
  EXPECT_EQ(assist->currentTarget, nullptr);

  reset();
  GameObject::destroy(*GameObject::find("Wall"));
  Vec3 inBand = view->viewportToWorldPoint({0.35f, 0.5f, 10.0f});
  inBand.y = 0.0f;
  const Vec3 outOfBand{-inBand.x, 0, inBand.z};  // as near, at 0.65 of the width
  enemyAt(outOfBand);
  enemyAt(inBand);
  step();
  EXPECT_EQ(assist->currentTarget, nullptr) << "the first found, outside the band, is not passed over";
  reset();
  GameObject& kept = enemyAt(inBand);
  enemyAt(outOfBand);
  step();
  EXPECT_EQ(assist->currentTarget.get(), &kept);
}

TEST_F(AimAssistTest, TurnsTowardTheBodyZoneNotTheFeet) {
  GameObject& enemy = enemyAt(0.45f, 10.0f);
  GameObject& torso = GameObject::create("Body", &enemy.transform());
  torso.setTag("Body");
  torso.addComponent<BodyPartsDamage>();
  torso.transform().setLocalPosition({0, 1.2f, 0});
  step(100);
  auto angleTo = [&](const Vec3& p) {
    return glm::degrees(std::acos(glm::dot(eye->forward(), glm::normalize(p - eye->position()))));
  };
  EXPECT_LT(angleTo(torso.transform().position()), 1.0f);
  EXPECT_GT(angleTo(enemy.transform().position()), 5.0f);
}

}  // namespace
}  // namespace player_test
