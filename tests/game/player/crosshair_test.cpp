// The crosshair as the firing component drives it: its colours and the edges' animation over what
// lies under it, the manual fire button by the automatic-fire preference, the body and head hit
// markers, and the edge ticks following the spread.
#include <string>

#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/body_parts_damage.h"
#include "game/core/saved_keys.h"
#include "game/player/crosshair_spread.h"
#include "game/player/raycastfire.h"
#include "game/scenes/crosshair_hud.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// The colours are compared with exact equality, so these must match what the firing component
// paints to the last digit.
const Vec4 kRed{1.0f, 0.12f, 0.08f, 1.0f};
const Vec4 kWhite{1.0f};
// Equals neither red nor white, so an image still holding it after a step was left unpainted by
// that step.
const Vec4 kUnpainted{0.2f, 0.3f, 0.4f, 1.0f};

// Drives raycastfire on a bare camera object with a real HUD and no player, so what the crosshair
// does depends only on the wall ahead, the stored preference and the component's own fields.
class CrosshairTest : public physics_test::PhysicsTest {
 protected:
  TweenSystem& tweens = engine.addSystem<TweenSystem>(engine);
  raycastfire* shots = nullptr;
  CrosshairHud hud;
  GameObject* fireButton = nullptr;

  void SetUp() override {
    // Nothing in the fixture hands this button to `shots`; the tag is all that marks it out.
    fireButton = &GameObject::create("FireBtn");
    fireButton->setTag("FireButton");
    GameObject& view = GameObject::create("Main Camera");
    shots = &view.addComponent<raycastfire>();
    hud = buildCrosshairHud();
    fitCrosshair(*shots, hud);
    // The flag is static and outlives a test, so it is cleared here or the last test's detection
    // would carry over.
    raycastfire::playerDetected = false;
  }

  /// A wall 10 units ahead; a hit zone when `zone`.
  GameObject& wall(const std::string& tag, bool zone = false) {
    GameObject& o = box("Wall", {0, 0, 10}, {20, 20, 1}).gameObject();
    o.setTag(tag);
    if (zone) o.addComponent<BodyPartsDamage>();
    return o;
  }

  /// Back to a crosshair no frame has touched: unpainted, the edges still and upright.
  void reset() {
    for (UiImage* image : {hud.aim.get(), hud.edges.get(), hud.rotate.get()}) image->setColor(kUnpainted);
    Transform& edges = hud.edges->transform();
    // Tweens go first, since one still running would write its own turn and scale over the values
    // set below.
    tweens.killTweensOf(edges);
    edges.setLocalRotation(Quat(1, 0, 0, 0));
    edges.setLocalScale(Vec3(1.0f));
  }
};

// Each row fixes both which images are painted and which are left alone: over "Body" the aim image
// keeps its old colour, over nothing the rotate image does. The "flesh" row has automatic fire
// off, so the rotate image turns red while the edges stay white and nothing counts as detected.
TEST_F(CrosshairTest, ItTurnsRedOverAnEnemyAndOnlyAutomaticFireAnimatesTheEdges) {
  struct Case {
    const char* tag;  // null: nothing under the crosshair
    int autoShoot;
    Vec4 rotate, edges, aim;
    bool detected;
  };
  const Case cases[] = {{"Body", 1, kRed, kRed, kUnpainted, true},
                        {"flesh", 0, kRed, kWhite, kUnpainted, false},
                        {"concrete", 1, kWhite, kWhite, kWhite, false},
                        {nullptr, 1, kUnpainted, kWhite, kWhite, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag ? c.tag : "nothing") + " auto " + std::to_string(c.autoShoot));
    GameObject* target = c.tag ? &wall(c.tag) : nullptr;
    keys::AutoShoot.set(c.autoShoot);
    // This step meets the new wall and preference; reset() then wipes what it painted, so the
    // colours checked come from the three steps that follow.
    step();
    reset();
    // Starts at the opposite of the expected value, so the check below fails if the frames never
    // write the flag.
    raycastfire::playerDetected = !c.detected;
    step(3);
    EXPECT_EQ(hud.rotate->color(), c.rotate);
    EXPECT_EQ(hud.edges->color(), c.edges);
    EXPECT_EQ(hud.aim->color(), c.aim);
    EXPECT_EQ(raycastfire::playerDetected, c.detected);
    const Transform& edges = hud.edges->transform();
    if (c.detected) {
      EXPECT_GT(tweens.activeCount(), 0u);
      // The division is cut to whole frames, and the two extra ones carry the edges past the end
      // of their turn.
      step(static_cast<int>(raycastfire::kEdgesTurnSeconds / kDt) + 2);
      // A quaternion and its negative are the same rotation, so the absolute dot product is 1
      // whenever the edges stand half a turn about the right axis.
      EXPECT_NEAR(std::abs(glm::dot(edges.localRotation(), angleAxis(180.0f, kRight))), 1.0f, 1e-3f) << "turned over";
      EXPECT_GT(tweens.activeCount(), 0u) << "shaking on while the enemy stays under it";
    } else {
      EXPECT_EQ(tweens.activeCount(), 0u) << "the edges stay still";
    }
    // The wall has to be gone before the next case, above all the one that expects nothing under
    // the crosshair.
    if (target) GameObject::destroy(*target);
    step();
  }
}

TEST_F(CrosshairTest, TheFireButtonShowsWhileAutomaticFireIsOffOrTheGunCannotFireOnItsOwn) {
  struct Case {
    int autoShoot;  // -1: never stored
    bool gunFiresOnItsOwn;
    bool shown;
  };
  // The unset case must come first, because a preference stored by one case stays for those after
  // it. Only a stored 1 together with a gun that fires on its own hides the button; unset, 0 and 2
  // all leave it showing.
  for (const Case c : {Case{-1, true, true}, Case{1, true, false}, Case{0, true, true}, Case{2, true, true},
                       Case{1, false, true}, Case{0, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.autoShoot << (c.gunFiresOnItsOwn ? " automatic gun" : " button-only gun"));
    if (c.autoShoot >= 0) keys::AutoShoot.set(c.autoShoot);
    shots->gunFiresOnItsOwn = c.gunFiresOnItsOwn;
    step();
    EXPECT_EQ(fireButton->activeSelf(), c.shown);
  }
}

TEST_F(CrosshairTest, AHitZoneFlashesTheMarkerOfItsKindForAMoment) {
  GameObject& zone = wall("Body", true);
  step();
  // Without inaccuracy, chance has no part in where these shots go.
  shots->inaccuracy = 0.0f;
  shots->fire();
  EXPECT_TRUE(hud.bodyHitMarker->activeSelf());
  EXPECT_FALSE(hud.headHitMarker->activeSelf());

  // The same wall becomes a head, and no step runs between the two shots, so the body marker can
  // only go because the new hit replaces it, not because its time ran out.
  zone.setTag("Head");
  shots->fire();
  EXPECT_TRUE(hud.headHitMarker->activeSelf());
  EXPECT_FALSE(hud.bodyHitMarker->activeSelf()) << "the newest hit replaces the marker";
  step(static_cast<int>(raycastfire::kHitMarkerSeconds / kDt) + 1);
  EXPECT_FALSE(hud.headHitMarker->activeSelf());

  zone.setTag("concrete");
  GameObject::destroy(*zone.getComponent<BodyPartsDamage>());
  step();
  shots->fire();
  EXPECT_FALSE(hud.bodyHitMarker->activeSelf() || hud.headHitMarker->activeSelf()) << "a wall is no hit";
}

TEST_F(CrosshairTest, TheEdgesStandAsFarOutAsTheShotsMayStray) {
  const std::vector<GameObject*> ticks = [&] {
    std::vector<GameObject*> out;
    for (Transform* t : hud.edges->transform().children()) out.push_back(&t->gameObject());
    return out;
  }();
  ASSERT_EQ(ticks.size(), 4u);
  // Larger than any gap, so the first spread passes and each later one is held against the one
  // before.
  float previous = 1e9f;
  for (float spread : {0.1f, 0.04f, 0.0f}) {
    SCOPED_TRACE(spread);
    shots->inaccuracy = spread;
    step();
    const float gap = CrosshairSpread::gapFor(spread);
    EXPECT_LT(gap, previous) << "a tighter spread draws the edges in";
    previous = gap;
    // The length of the offset from the anchor ignores direction, so one check serves the ticks on
    // all four sides.
    for (GameObject* tick : ticks) EXPECT_NEAR(glm::length(tick->getComponent<RectTransform>()->anchoredPosition()), gap, 1e-3f);
  }
  // A spread far beyond a gun's usual range shows that the gap is capped.
  EXPECT_FLOAT_EQ(CrosshairSpread::gapFor(10.0f), CrosshairSpread::kMaxGap);
}

TEST_F(CrosshairTest, NothingOfTheCrosshairTakesATap) {
  // Starts from the topmost parent rather than `hud.root`, so graphics standing beside it under
  // the same root are checked too.
  for (GameObject* root : {&hud.root->transform().root().gameObject()})
    for (Graphic* g : root->getComponentsInChildren<Graphic>(true)) EXPECT_FALSE(g->raycastTarget()) << g->name();
}

}  // namespace
}  // namespace player_test
