// NavMeshAgent and NavigationSystem: walking, stopping, warping, sharing one crowd, counting path
// searches, and capsules the mesh does not know in an agent's way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "nav_test_geometry.h"

using namespace engine;

namespace {

// The tests bake a small mesh, place agents on it as components of game objects, give them
// destinations and step the engine at 60 frames a second. Results are judged by where the
// transforms end up and by what the agent and the NavigationSystem report. The mesh is baked
// before any agent is spawned, because an agent takes its place on it as soon as it is added.
// Distances and frame limits leave slack for steering and braking, while counts and paused
// positions are compared exactly.
constexpr float kDt = 1.0f / 60.0f;

// Height is left out because an agent's height on the mesh may differ a little from the floor's.
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class NavAgentTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running without a mesh.
  void SetUp() override { ASSERT_TRUE(nav.bake(navtest::floorWithWall())); }

  NavMeshAgent& spawn(const Vec3& at, const char* name = "Agent") {
    GameObject& o = GameObject::create(name);
    // The position is set before the component is added, so the agent joins the mesh at the right
    // place; the tests rely on isOnNavMesh without running a frame first.
    o.transform().setPosition(at);
    return o.addComponent<NavMeshAgent>();
  }
  /// Runs frames until the agent is within `tolerance` of `target` (flat), at most `maxFrames`.
  int walkUntilNear(NavMeshAgent& a, const Vec3& target, float tolerance, int maxFrames = 900) {
    for (int f = 0; f < maxFrames; ++f) {
      // The distance is checked before stepping, so an agent already there gives 0 and moves no
      // further. Running out of frames gives -1, which is why callers test for >= 0. The default
      // of 900 frames is 15 seconds.
      if (flatDistance(a.transform().position(), target) <= tolerance) return f;
      engine.runFrame(kDt);
    }
    return -1;
  }

  // The fixed step is as long as the frames the tests run, so the two advance together.
  Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
};

TEST_F(NavAgentTest, WalksRoundTheWallFacingItsMotionWithRemainingDistanceFalling) {
  NavMeshAgent& agent = spawn({0.0f, 0.0f, -5.0f});
  const Vec3 goal{0.0f, 0.0f, 5.0f};
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.setDestination(goal));

  // Starts at infinity so that the first sample always counts as a fall.
  float lastRemaining = std::numeric_limits<float>::infinity();
  bool checkedHeading = false;
  // The remaining distance is used only while there is a path. The frame limit ends the loop if
  // the agent never arrives, and the checks after it then report that.
  for (int f = 0; f < 900 && !(agent.hasPath() && agent.remainingDistance() < 0.05f); ++f) {
    engine.runFrame(kDt);
    const Vec3 p = agent.transform().position();
    // The straight line from start to goal runs through x = 0, z = 0. The agent has to stay out of
    // the box |x| < 6.3, |z| < 0.8, which is the wall plus a margin of 0.3.
    ASSERT_FALSE(std::abs(p.x) < 6.0f + 0.3f && std::abs(p.z) < 0.5f + 0.3f) << "walked into the wall at frame " << f;
    // Sampling every half second, at frames 29, 59 and so on, looks at the trend and lets small
    // changes between single frames pass.
    if (f % 30 == 29 && agent.hasPath()) {
      EXPECT_LT(agent.remainingDistance(), lastRemaining) << "frame " << f;
      lastRemaining = agent.remainingDistance();
    }
    const Vec3 v = agent.velocity();
    // The heading is checked once, after two seconds and at more than half speed, when the agent
    // has had time to turn. The speed condition also keeps normalize from getting a zero vector. A
    // dot product of 0.9 allows about 26 degrees.
    if (f > 120 && !checkedHeading && glm::length(Vec2(v.x, v.z)) > 0.5f * agent.speed()) {
      const Vec3 fwd = agent.transform().forward();
      EXPECT_GT(glm::dot(glm::normalize(Vec2(fwd.x, fwd.z)), glm::normalize(Vec2(v.x, v.z))), 0.9f);
      checkedHeading = true;
    }
  }
  // Fails if the condition above was never met, so the heading check cannot be skipped silently.
  EXPECT_TRUE(checkedHeading);
  EXPECT_LT(flatDistance(agent.transform().position(), goal), 0.15f);
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f);
  EXPECT_GT(lastRemaining, 0.0f);
}

TEST_F(NavAgentTest, StopHoldsTheAgentAndResumeCarriesOnAlongThePath) {
  NavMeshAgent& agent = spawn({-10.0f, 0.0f, 8.0f});
  const Vec3 goal{10.0f, 0.0f, 8.0f};
  agent.setDestination(goal);
  engine.runFrames(60, kDt);
  const float walked = flatDistance(agent.transform().position(), {-10.0f, 0.0f, 8.0f});
  EXPECT_GT(walked, 1.0f);

  agent.stop();
  engine.runFrames(60, kDt);  // decelerates to a halt
  const Vec3 held = agent.transform().position();
  // The position is taken after one second of braking and compared two seconds later, so the
  // slowing down itself is not counted as drift.
  engine.runFrames(120, kDt);
  EXPECT_TRUE(agent.isStopped());
  EXPECT_LT(glm::distance(agent.transform().position(), held), 1e-3f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
  EXPECT_TRUE(agent.hasPath()) << "a stopped agent keeps its path";

  agent.resume();
  // No new destination is given: the agent gets there on the path it kept.
  EXPECT_GE(walkUntilNear(agent, goal, 0.2f), 0);
}

TEST_F(NavAgentTest, StoppingDistanceHaltsShortOfTheDestination) {
  NavMeshAgent& agent = spawn({-10.0f, 0.0f, 8.0f});
  agent.setStoppingDistance(2.5f);
  const Vec3 goal{5.0f, 0.0f, 8.0f};
  agent.setDestination(goal);
  ASSERT_GE(walkUntilNear(agent, goal, 2.5f), 0);
  // Two more seconds let it settle. An agent that ignored the stopping distance would go on to the
  // goal and fail the lower bound, while gliding a little past 2.5 is allowed.
  engine.runFrames(120, kDt);
  const float d = flatDistance(agent.transform().position(), goal);
  EXPECT_LE(d, 2.5f);
  EXPECT_GT(d, 1.5f) << "it halts near the stopping distance instead of walking on";
}

TEST_F(NavAgentTest, WarpPlacesTheAgentAndDropsItsPath) {
  NavMeshAgent& agent = spawn({-10.0f, 0.0f, -8.0f});
  agent.setDestination({10.0f, 0.0f, -8.0f});
  // Half a second of walking makes sure there is a path under way for the warp to drop.
  engine.runFrames(30, kDt);

  EXPECT_TRUE(agent.warp({8.0f, 1.0f, 10.0f}));
  EXPECT_LT(glm::distance(agent.transform().position(), Vec3(8.0f, 0.0f, 10.0f)), 0.15f) << "snapped to the floor";
  EXPECT_FALSE(agent.hasPath());
  // The old destination was far off at x = 10, z = -8, so staying put for a second shows that
  // nothing still pulls the agent there.
  engine.runFrames(60, kDt);
  EXPECT_LT(flatDistance(agent.transform().position(), {8.0f, 0.0f, 10.0f}), 0.3f);

  // A warp off the mesh returns false but still moves the object to the exact point asked for,
  // leaving the agent without a place on the mesh.
  EXPECT_FALSE(agent.warp({100.0f, 0.0f, 100.0f}));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.transform().position(), Vec3(100.0f, 0.0f, 100.0f));
  EXPECT_FALSE(agent.setDestination({0.0f, 0.0f, 0.0f}));
  // Put back on the mesh from outside, it takes up the destination it was given meanwhile.
  agent.transform().setPosition({-10.0f, 0.0f, -8.0f});
  // The start is about 7.9 m from this point and no new request is made, so getting near it takes
  // movement from the destination refused above.
  EXPECT_GE(walkUntilNear(agent, {-6.5f, 0.0f, -0.9f}, 1.0f), 0);
}

TEST_F(NavAgentTest, ObjectMovedFromOutsideIsFollowedAndPausedTimeHoldsAgents) {
  NavMeshAgent& agent = spawn({-10.0f, 0.0f, 8.0f});
  const Vec3 goal{10.0f, 0.0f, 8.0f};
  agent.setDestination(goal);
  engine.runFrames(20, kDt);
  // The object is moved in mid-walk, behind the agent's back. The agent must adopt the new place
  // and not pull the object back to where the crowd last had it.
  agent.transform().setPosition({5.0f, 0.0f, 12.0f});
  engine.runFrame(kDt);
  EXPECT_LT(flatDistance(agent.transform().position(), {5.0f, 0.0f, 12.0f}), 0.2f);

  engine.setTimeScale(0.0f);
  const Vec3 paused = agent.transform().position();
  engine.runFrames(30, kDt);
  // Exact equality, as no time passes for the agents at a time scale of 0.
  EXPECT_EQ(agent.transform().position(), paused);
  engine.setTimeScale(1.0f);
  EXPECT_GE(walkUntilNear(agent, goal, 0.2f), 0) << "the destination survived the move";
}

TEST_F(NavAgentTest, AgentsShareOneCrowdJoiningAndLeavingAsTheyAreEnabled) {
  // Two lines of agents cross through each other's path.
  std::vector<NavMeshAgent*> agents;
  // In each pair one agent starts on the left and one on the right. The z values swap as well: i =
  // 0 goes from 4 to 10 and i = 3 from 10 to 4, so the lanes cross in the middle.
  for (int i = 0; i < 4; ++i) {
    agents.push_back(&spawn({-10.0f, 0.0f, 4.0f + 2.0f * i}));
    agents.back()->setDestination({10.0f, 0.0f, 10.0f - 2.0f * i});
    agents.push_back(&spawn({10.0f, 0.0f, 4.0f + 2.0f * i}));
    agents.back()->setDestination({-10.0f, 0.0f, 10.0f - 2.0f * i});
  }
  // Counted before any frame has run, so agents join the crowd when they are added.
  EXPECT_EQ(nav.agentCount(), 8u);

  // Holds the smallest gap between any two agents in any of the 600 frames, so one brief overlap
  // is enough to fail.
  float closest = std::numeric_limits<float>::infinity();
  for (int f = 0; f < 600; ++f) {
    engine.runFrame(kDt);
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(closest, flatDistance(agents[i]->transform().position(), agents[j]->transform().position()));
  }
  EXPECT_GT(closest, 0.5f) << "agents steer round each other";
  for (NavMeshAgent* a : agents) EXPECT_LT(a->remainingDistance(), 1.0f) << a->name();

  // Disabled, an agent leaves the crowd and stays where it is; re-enabled it joins again.
  GameObject& first = agents[0]->gameObject();
  // Switching an object off or on changes the count at once, with no frame in between.
  first.setActive(false);
  EXPECT_EQ(nav.agentCount(), 7u);
  first.setActive(true);
  EXPECT_EQ(nav.agentCount(), 8u);
  EXPECT_TRUE(agents[0]->isOnNavMesh());
  EXPECT_FALSE(agents[0]->hasPath()) << "re-enabled agents start without a path";

  GameObject::destroy(agents[1]->gameObject());
  // After a destroy, the count is read once a frame has run.
  engine.runFrame(kDt);
  EXPECT_EQ(nav.agentCount(), 7u);

  NavMeshAgent& late = spawn({0.0f, 0.0f, -8.0f}, "Late");
  late.setDestination({0.0f, 0.0f, -12.0f});
  EXPECT_GE(walkUntilNear(late, {0.0f, 0.0f, -12.0f}, 0.2f), 0);
}

TEST_F(NavAgentTest, ChasersRePathingEveryFrameGetRoundALongWall) {
  // Chasers ask for a path every frame across a yard of pillars with a long wall in the middle;
  // each request must still find the whole way round, however many agents ask at once.
  std::vector<Vec3> tris;
  navtest::appendFloor(tris, 100.0f);
  navtest::appendBox(tris, {0.0f, 1.5f, 0.0f}, {40.0f, 1.5f, 0.5f});
  // The grid has 19 columns and 19 rows, and the condition leaves out only the row at z = 0, whose
  // pillars would stand at z = 2.5 close to the wall. That leaves 19 * 18 = 342 pillars.
  for (float x = -45.0f; x <= 45.0f; x += 5.0f)
    for (float z = -45.0f; z <= 45.0f; z += 5.0f)
      if (std::abs(z) > 3.0f) navtest::appendBox(tris, {x + 2.5f, 1.0f, z + 2.5f}, {0.6f, 1.0f, 0.6f});
  // Replaces the mesh from SetUp, and does so before any agent is placed.
  ASSERT_TRUE(nav.bake(tris));
  std::vector<NavMeshAgent*> chasers;
  for (int i = 0; i < 8; ++i) chasers.push_back(&spawn({-14.0f + 4.0f * i, 0.0f, -40.0f}));
  const Vec3 goal{0.0f, 0.0f, 40.0f};
  // 3600 frames are one minute of walking, with eight requests in every frame.
  for (int f = 0; f < 3600; ++f) {
    for (NavMeshAgent* c : chasers) ASSERT_TRUE(c->setDestination(goal));
    engine.runFrame(kDt);
  }
  for (NavMeshAgent* c : chasers) {
    const Vec3 p = c->transform().position();
    // Eight agents share one goal and cannot all stand on it, so anywhere within 4 m counts as
    // arrived.
    EXPECT_LT(flatDistance(p, goal), 4.0f) << "stalled at " << p.x << ", " << p.z;
  }
}

TEST_F(NavAgentTest, PathStatsCountRequestsAndTheFullSearchesAmongThem) {
  NavMeshAgent& agent = spawn({0.0f, 0.0f, -5.0f});
  struct Request {
    const char* what;
    Vec3 target;
    // Both are running totals since the start of the test, so each row builds on the ones before
    // it and their order matters.
    uint64_t requests, fullSearches;
  };
  const Request table[] = {
      {"the first request searches", {0.0f, 0.0f, 5.0f}, 1, 1},
      {"the same target again slides the path's end", {0.0f, 0.0f, 5.0f}, 2, 1},
      {"a target beyond the wall searches", {-12.0f, 0.0f, -12.0f}, 3, 2},
      {"a target far off the mesh is no request", {0.0f, 0.0f, 500.0f}, 3, 2},
  };
  for (const Request& r : table) {
    // The result is not checked, because the last row is meant to be refused. The frame that
    // follows gives a request time to be worked on before the totals are read.
    agent.setDestination(r.target);
    engine.runFrame(kDt);
    EXPECT_EQ(nav.pathStats().requests, r.requests) << r.what;
    EXPECT_EQ(nav.pathStats().fullSearches, r.fullSearches) << r.what;
  }
}

TEST_F(NavAgentTest, AnAgentWithACapsuleIsStoppedByWhatTheMeshDoesNotKnowAndWaitsOnItsPath) {
  engine.addSystem<PhysicsWorld>();
  // The centre sits at half the height, 0.9 of 1.8, so the capsule's foot is at the object's
  // origin on the floor.
  auto capsule = [](GameObject& o, float radius) {
    auto& body = o.addComponent<CharacterController>();
    body.radius = radius;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
  };
  NavMeshAgent& agent = spawn({-10.0f, 0.0f, 8.0f});
  capsule(agent.gameObject(), 0.4f);
  GameObject& standing = GameObject::create("Standing");  // a character the mesh was baked without
  standing.transform().setPosition({0.0f, 0.0f, 8.0f});
  capsule(standing, 0.5f);
  const Vec3 goal{10.0f, 0.0f, 8.0f};
  ASSERT_TRUE(agent.setDestination(goal));

  engine.runFrames(400, kDt);
  const Vec3 held = agent.transform().position();
  // The radii add up to 0.4 + 0.5 = 0.9, so with the other capsule at x = 0 contact is at x =
  // -0.9. The two bounds allow 0.05 of overlap and a gap of up to 0.3.
  EXPECT_LT(held.x, -0.85f) << "stopped at the standing capsule";
  EXPECT_GT(held.x, -1.2f) << "right against it";
  EXPECT_NEAR(held.y, 0.0f, 0.15f) << "on the mesh";
  EXPECT_TRUE(agent.hasPath()) << "still heading for its destination";

  // Takes the obstacle away without touching the agent, which must move on by itself.
  standing.setActive(false);
  EXPECT_GE(walkUntilNear(agent, goal, 0.2f), 0) << "walks on once the way is clear";
}

TEST_F(NavAgentTest, CrowdGrowsPastItsInitialCapacity) {
  std::vector<NavMeshAgent*> agents;
  // The agents stand 0.35 apart in x, from -14 to 13.65, and take turns on three rows at z = -12,
  // -9 and -6, which puts neighbours in one row 1.05 apart.
  for (int i = 0; i < 80; ++i) agents.push_back(&spawn({-14.0f + 0.35f * (i % 80), 0.0f, -12.0f + 3.0f * (i % 3)}));
  for (NavMeshAgent* a : agents) {
    EXPECT_TRUE(a->isOnNavMesh());
    a->setDestination(a->transform().position() + Vec3(0.0f, 0.0f, 2.0f));
  }
  engine.runFrames(30, kDt);
  // The last agent has i = 79, and 79 % 3 = 1 puts its start at z = -9. Ending beyond that shows
  // that an agent added late is moved and not merely accepted.
  EXPECT_GT(agents.back()->transform().position().z, -12.0f + 3.0f * (79 % 3)) << "the last one walks too";
}

}  // namespace
