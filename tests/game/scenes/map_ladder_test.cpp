// Ladders and surfaces of the built maps: a player walking into each shipped ladder and jumping onto
// its rungs (climbing holds only off the ground) climbs it and stands on the top it leads to, and the built floor, walls and props carry their surface tags.
#include <string>

#include "engine/core/mathx.h"
#include "game/player/player_fixture.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"

namespace {

using namespace player_test;

const char* const kTitles[game::kModeCount] = {"SHIPYARD", "TERRORIST BASE", "CONTAINERS", "BLACK OPS"};

MapLayout shipped(int mode) { return game::loadMapLayout(game::mapLayoutPath(mode), kTitles[mode]); }

class MapLadders : public PlayerTest {
 protected:
  game::BuiltMap build(int mode) {
    const game::BuiltMap built = game::buildMap(shipped(mode), mode, game::defaultGunRoster());
    built.root->setActive(true);
    return built;
  }

  /// The player a few steps in front of `ladder`, facing it, landed long enough to jump, with the
  /// stick held forward.
  void walkInto(const game::LadderLayout& ladder) {
    const Quat facing = eulerToQuat({0.0f, ladder.yaw, 0.0f});
    spawn(ladder.position - facing * kForward * 2.0f, 0);
    capsule->transform().setRotation(facing);
    step(static_cast<int>(body->jumpinterval / kDt) + 10);
    input.injectAxis("Vertical", 1.0f);
  }

  /// Steps until the player stands on ground at least `height` up, or `frames` run out.
  bool standsAtOrAbove(float height, int frames) {
    for (int i = 0; i < frames; ++i) {
      step();
      if (capsule->isGrounded() && feet().y > height - 0.05f) return true;
    }
    return false;
  }
};

TEST_F(MapLadders, EveryShippedLadderIsClimbedToATopThePlayerCanStandOn) {
  int mapsWithLadders = 0;
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    const MapLayout map = shipped(mode);
    mapsWithLadders += !map.ladders.empty();
    for (const game::LadderLayout& ladder : map.ladders) {
      SCOPED_TRACE(std::string(kTitles[mode]) + " " + ladder.name);
      const game::BuiltMap built = build(mode);
      walkInto(ladder);
      for (int i = 0; i < 100 && !body->climbladder; ++i) step();
      ASSERT_TRUE(body->climbladder) << "walked into the ladder's volume";
      tap("Jump");
      step(5);
      ASSERT_TRUE(body->climbladder && !capsule->isGrounded()) << "on the rungs";
      const float climbFrames = ladder.height / body->climbspeed / kDt;
      ASSERT_TRUE(standsAtOrAbove(ladder.height, static_cast<int>(climbFrames * 1.5f)))
          << "still climbing or fallen off at " << feet().y;
      EXPECT_NEAR(feet().y, ladder.height, 0.1f) << "on the top, not on something above it";
      input.injectAxis("Vertical", 0.0f);
      step(50);
      EXPECT_TRUE(capsule->isGrounded());
      EXPECT_NEAR(feet().y, ladder.height, 0.1f) << "stays up there";
      EXPECT_FALSE(body->climbladder);
      GameObject::destroy(*built.root);
      GameObject::destroy(capsule->gameObject());
      step();
    }
  }
  EXPECT_GE(mapsWithLadders, 2);
}

TEST_F(MapLadders, BuiltPartsCarryTheirSurfaceTags) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    SCOPED_TRACE(kTitles[mode]);
    const MapLayout map = shipped(mode);
    const game::BuiltMap built = build(mode);
    const Transform& root = built.root->transform();
    EXPECT_EQ(root.find("Floor")->gameObject().tag(), map.floorSurface);
    EXPECT_EQ(root.find("WallNorth")->gameObject().tag(), map.wallSurface);
    for (const game::PropLayout& p : map.props) {
      if (p.solid) {
        EXPECT_NE(p.surface, "Untagged") << p.name << " is solid, so shots hit it";
      }
      EXPECT_EQ(root.find(p.name)->gameObject().tag(), p.surface) << p.name;
    }
    GameObject::destroy(*built.root);
    step();
  }
}

}  // namespace
