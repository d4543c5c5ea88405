// The player rig as the gameplay scene builds it: its parts are wired together, the view holds the
// gun objects, and walking bobs the head while a jump sets the animators' jump flag.
#include <algorithm>

#include "engine/animation/animation_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/player_rig.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Builds the complete rig from the default gun roster instead of the hand-made player of the base
// fixture, then inspects the object tree or drives it with input. The rig has to be activated
// before it is looked up by path or stepped. standRig does this and points the inherited capsule
// and body at the rig's components; the inherited pitch, yaw and eye stay null, so tests here
// reach those parts through the rig itself.
class RigTest : public PlayerTest {
 protected:
  AnimationSystem& animation = engine.addSystem<AnimationSystem>(engine);

  playercontroller& standRig() {
    floor(200.0f);
    const PlayerRig rig = buildPlayerRig(defaultGunRoster());
    rig.root->gameObject().setActive(true);
    capsule = rig.root->gameObject().getComponent<CharacterController>();
    body = rig.root->gameObject().getComponent<playercontroller>();
    // Long enough for the player to settle on the floor and for the jump wait to pass, which the
    // jump test relies on.
    step(100);
    return *body;
  }
};

TEST_F(RigTest, ThePartsFindEachOther) {
  playercontroller& player = standRig();
  ASSERT_TRUE(player.recoilCamera);
  EXPECT_NE(player.recoilCamera->gameObject().getComponent<camerarotate>(), nullptr) << "the kick reaches the pitch";
  EXPECT_NE(capsule->gameObject().getComponent<playerrotate>(), nullptr);
  EXPECT_EQ(player.mycamera->gameObject().tag(), "MainCamera");
  EXPECT_TRUE(player.mycamera->isChildOf(*player.recoilCamera)) << "the view pitches with the pivot";
  EXPECT_EQ(playercontroller::instance.get(), &player);
  EXPECT_NEAR(player.recoilCamera->localPosition().y, player.camerahighposition, 1e-3f);
  ASSERT_TRUE(player.healthtext && player.HealthBar && player.DamageColor);
  EXPECT_FALSE(player.DamageColor->raycastTarget()) << "the overlay never takes a tap";
}

TEST_F(RigTest, TheViewHoldsEveryGunHiddenInArmsOfTheLevelsSkinAndTheGunCamera) {
  const PlayerRig rig = buildPlayerRig(defaultGunRoster());
  rig.root->gameObject().setActive(true);  // find sees active objects only
  const GameObject* view = GameObject::find("Player/PlayerCamera/Main Camera");
  ASSERT_NE(view, nullptr);
  // The expected count comes from the roster file, so adding a gun there needs no change here.
  EXPECT_EQ(rig.guns.guns.size(), loadGunRoster(gunRosterPath()).guns.size());
  for (const GunParts& gun : rig.guns.guns) {
    ASSERT_TRUE(gun.gun);
    EXPECT_EQ(gun.gun->transform().parent(), &view->transform());
    EXPECT_FALSE(gun.gun->activeSelf());
    const auto renderers = gun.gun->getComponentsInChildren<MeshRenderer>(true);
    // Compares material pointers: at least one renderer of each gun must share the very material
    // in rig.arms, or dressing the arms for a level would miss that gun.
    EXPECT_TRUE(std::any_of(renderers.begin(), renderers.end(), [&](const MeshRenderer* r) { return r->material() == rig.arms; }))
        << gun.gun->name() << " is held by the arms the level dresses";
  }
  ASSERT_TRUE(rig.guns.weaponcamera);
  EXPECT_EQ(rig.guns.weaponcamera->transform().parent(), &view->transform());
}

TEST_F(RigTest, WalkingBobsTheHeadAndAJumpSetsTheJumpFlag) {
  playercontroller& player = standRig();
  Animator& head = *player.head->gameObject().getComponent<Animator>();
  EXPECT_TRUE(head.isInState("Idle"));
  input.injectAxis("Vertical", 0.5f);
  step(30);
  EXPECT_TRUE(head.getBool("grounded"));
  // Half a stick walks at 4 units per second. After 30 frames the damped value must have left the
  // idle range but not yet arrived.
  EXPECT_GT(head.getFloat("speed"), 1.0f);
  EXPECT_LT(head.getFloat("speed"), 4.0f) << "damped toward the walking speed";
  EXPECT_TRUE(head.isInState("Walk"));
  input.injectButton("Jump", true);
  step();
  EXPECT_TRUE(head.getBool("jump"));
  input.injectButton("Jump", false);
  // Time to come down again, since the flag is expected to clear after the jump.
  step(40);
  EXPECT_FALSE(head.getBool("jump"));
}

}  // namespace
}  // namespace player_test
