// Trigger enter/stay/exit and collision enter, delivered in the fixed step to both objects, and
// kept sound when hooks disable or destroy what is touching.
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

// Runs small scenes through fixed steps and compares the text that ContactLog components append to
// one shared list. A test places colliders with the fixture's helpers, attaches listeners before
// stepping, then checks which lines came, in which order and how often. Both parties of a contact
// write to the same list, so the order of delivery between them shows as well. Clearing the list
// between phases confines a check to what happened after a given action. The last test instead
// puts its own engine under components that destroy, disable or spawn objects from inside the
// hooks.
class ContactsTest : public PhysicsTest {
 protected:
  Log log;
  // The listener goes on the component's own object, and returning it lets a test read the details
  // of the last collision.
  ContactLog& listen(Component& c) { return c.gameObject().addComponent<ContactLog>(log); }
  /// A ball without gravity moving along +X at `speed`.
  Rigidbody& mover(const std::string& name, const Vec3& at, float speed) {
    // A speed of 0 leaves the ball where it is put, which tests use to start it inside a zone.
    Rigidbody& rb = ball(name, at, 0.25f);
    rb.useGravity = false;
    rb.setVelocity({speed, 0, 0});
    listen(rb);
    return rb;
  }
};

// The zone reaches 0.5 from the origin and the ball's radius is 0.25, so they overlap while the
// ball's x is between -0.75 and 0.75. Starting at -2, it enters after 1.25 units, about the 7th
// step, and is out after 2.75, about the 14th.
TEST_F(ContactsTest, BallThroughTriggerGetsEnterStayExitInOrderOnBothSides) {
  listen(box("Zone", {0, 0, 0}, {1, 2, 2}, true));
  mover("Ball", {-2, 0, 0}, 10);  // 0.2 per step: inside for a few steps, then out
  step(40);
  // Six lines are one enter, stay and exit for each side; stopping here keeps the indexing below
  // in range.
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[0], "Zone.enter(Ball)");
  EXPECT_EQ(log[1], "Ball.enter(Zone)");
  EXPECT_EQ(log[2], "Zone.stay(Ball)");
  EXPECT_EQ(log[3], "Ball.stay(Zone)");
  EXPECT_EQ(log[log.size() - 2], "Zone.exit(Ball)");
  EXPECT_EQ(log.back(), "Ball.exit(Zone)");
  // Everything between the two enters and the two exits must be a stay, which rules out a second
  // enter or an early exit.
  for (size_t i = 2; i + 2 < log.size(); ++i) EXPECT_NE(log[i].find(".stay("), std::string::npos) << log[i];
}

// The crate spans x from 0 to 1 inside a zone reaching from -1 to 1, so they do overlap; the
// silence comes from neither having a Rigidbody.
TEST_F(ContactsTest, TwoStaticCollidersNeverReport) {
  listen(box("Zone", {0, 0, 0}, {2, 2, 2}, true));
  listen(box("Crate", {0.5f, 0, 0}, {1, 1, 1}));
  step(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContactsTest, DestroyedOrDisabledColliderInsideTriggerGivesTheTriggerAnExit) {
  struct Case {
    const char* how;
    void (*leave)(Rigidbody&);
  } cases[] = {
      {"destroyed", [](Rigidbody& rb) { GameObject::destroy(rb.gameObject()); }},
      {"deactivated", [](Rigidbody& rb) { rb.gameObject().setActive(false); }},
      {"collider disabled", [](Rigidbody& rb) { rb.getComponent<Collider>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    log.clear();
    BoxCollider& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    listen(zone);
    Rigidbody& rb = mover("Ball", {0, 0, 0}, 0);
    step(2);
    ASSERT_EQ(log.front(), "Zone.enter(Ball)") << c.how;
    log.clear();
    // Taken before the ball leaves, because the first case destroys the object and `rb` can't be
    // used to reach it afterwards.
    Ref<GameObject> ballObject(rb.gameObject());
    c.leave(rb);
    step(2);
    ASSERT_FALSE(log.empty()) << c.how;
    // Being last as well as counted once means that no stay follows the exit.
    EXPECT_EQ(log.back(), "Zone.exit(Ball)") << c.how;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone.exit(Ball)"), 1) << c.how;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ball.exit(Zone)"), 0) << c.how << ": the leaving side is switching off";
    // Each case reuses the names Zone and Ball in the same engine, so both objects must be gone,
    // with a step run, before the next pair is built.
    GameObject::destroy(zone.gameObject());
    if (ballObject) GameObject::destroy(*ballObject);
    step();
  }
}

TEST_F(ContactsTest, ObjectsGoingTogetherOweEachOtherNoExit) {
  engine.scenes().add("Yard", 0, [this](SceneBuild& b) {
    b.step("objects", [this] {
      listen(box("Zone", {0, 0, 0}, {2, 2, 2}, true));
      mover("Ball", {0, 0, 0}, 0);
    });
  });
  engine.scenes().add("Empty", 1, [](SceneBuild&) {});
  engine.scenes().load("Yard");
  step(3);
  ASSERT_EQ(log.front(), "Zone.enter(Ball)");
  log.clear();
  engine.scenes().load("Empty");
  step(2);
  EXPECT_TRUE(log.empty()) << "the scene went as a whole";

  listen(box("Zone", {0, 0, 0}, {2, 2, 2}, true));
  Rigidbody& rb = mover("Ball", {0, 0, 0}, 0);
  step(2);
  log.clear();
  // Both are destroyed before the next step, so neither is left to hear that the other went.
  GameObject::destroy(rb.gameObject());
  GameObject::destroy(*GameObject::find("Zone"));
  step();
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& s) { return s.find("exit") != s.npos; }));
}

TEST_F(ContactsTest, FallingBallHitsFloorOnceWithNormalAndVelocity) {
  listen(floor());
  // Kept for the ball's side of the contact: the other party is then the floor, which has no
  // Rigidbody, hence the null body below.
  ContactLog& seen = listen(ball("Ball", {0, 1, 0}, 0.5f));
  step(100);
  EXPECT_EQ(log, (Log{"Floor.hit(Ball)", "Ball.hit(Floor)"})) << "one enter while it rests";
  EXPECT_NEAR(seen.last.normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
  EXPECT_LT(seen.last.relativeVelocity.y, -1.0f) << "the ball was falling";
  EXPECT_NEAR(seen.last.point.y, 0.0f, 0.02f);
  EXPECT_EQ(seen.last.gameObject->name(), "Floor");
  EXPECT_EQ(seen.last.rigidbody, nullptr);
}

// The body sits on Car and the only moving collider on its child Bumper. The bumper starts at x =
// -3 with radius 0.3 and touches the zone's face at -1 after 1.7 units, so at 0.2 per step the
// enter falls in about the 9th of the ten steps.
TEST_F(ContactsTest, ContactsReachTheBodyObjectOfAChildCollider) {
  listen(box("Zone", {0, 0, 0}, {2, 2, 2}, true));
  GameObject& car = GameObject::create("Car");
  car.transform().setPosition({-3, 0, 0});
  Rigidbody& rb = car.addComponent<Rigidbody>();
  rb.useGravity = false;
  rb.setVelocity({10, 0, 0});
  listen(rb);
  GameObject& bumper = GameObject::create("Bumper", &car.transform());
  bumper.addComponent<SphereCollider>().radius = 0.3f;
  bumper.addComponent<ContactLog>(log);
  step(10);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "Zone.enter(Bumper)");
  EXPECT_EQ(log[1], "Bumper.enter(Zone)");
  // The body's object is told after the collider's own object, and it hears about the zone, not
  // about its own bumper.
  EXPECT_EQ(log[2], "Car.enter(Zone)");
}

TEST_F(ContactsTest, IgnoredLayerPairNeitherCollidesNorReports) {
  listen(box("Zone", {0, 0, 0}, {2, 2, 2}, true)).gameObject().setLayer(12);
  Rigidbody& rb = mover("Ghost", {-2, 0, 0}, 10);
  rb.gameObject().setLayer(13);
  Physics::ignoreLayerCollision(12, 13);
  // Asked with the layers swapped, since the pair has no order.
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(13, 12));
  step(20);
  EXPECT_TRUE(log.empty());

  // The ghost has covered about 4 units and is near x = 2, past the zone. The wall spans 3.5 to
  // 4.5, and 20 more steps carry the ghost to about 6.
  listen(box("Wall", {4, 0, 0}, {1, 4, 4})).gameObject().setLayer(12);
  step(20);
  EXPECT_TRUE(log.empty());
  EXPECT_GT(rb.transform().position().x, 5.0f) << "passed through the wall";

  // The log is still empty here, so its first line must come from the pair being allowed again.
  Physics::ignoreLayerCollision(12, 13, false);
  rb.transform().setPosition({0, 0, 0});
  rb.setVelocity({0, 0, 0});
  step(2);
  EXPECT_EQ(log.front(), "Zone.enter(Ghost)");
}

TEST_F(ContactsTest, ControllerWalkingIntoTriggerIsSeen) {
  floor();
  listen(box("Zone", {0, 1, 3}, {2, 2, 1}, true));
  CharacterController& cc = controller({0, 0, 0});
  listen(cc);
  for (int i = 0; i < 30; ++i) {
    // The small downward part keeps the controller pressed to the floor. Forward it covers 6 units
    // in all, and with radius 0.5 it overlaps the zone, 2.5 to 3.5 deep, while its z is between 2
    // and 4.
    cc.move({0, -0.1f, 0.2f});
    step();
  }
  EXPECT_EQ(log.front(), "Player.hit(Floor)") << "a controller's contacts count like a body's";
  // Stays are dropped because their number depends on the walking speed, and floor hits because
  // they aren't about the zone.
  Log zone;
  for (const std::string& s : log)
    if (s.find("Zone") != std::string::npos && s.find(".stay(") == std::string::npos) zone.push_back(s);
  EXPECT_EQ(zone, (Log{"Zone.enter(Player)", "Player.enter(Zone)", "Zone.exit(Player)", "Player.exit(Zone)"}));
}

TEST_F(ContactsTest, DisabledRigidbodyLeavesItsCollidersStaticAndSilent) {
  listen(box("Zone", {0, 0, 0}, {2, 2, 2}, true));
  Rigidbody& rb = mover("Ball", {0, 0, 0}, 0);
  step(2);
  log.clear();
  rb.setEnabled(false);  // now a static collider inside a static trigger
  step(2);
  // Both sides get the exit here, since the ball's object and collider stay enabled; the exact
  // match also rules out a new enter as a static pair.
  EXPECT_EQ(log, (Log{"Zone.exit(Ball)", "Ball.exit(Zone)"}));
}

/// Hooks that tear the scene apart while contacts are being delivered.
class Wrecker : public Component {
 public:
  enum class Mode { DestroyOther, DisableOther, DestroySelf, DisableSelf, SpawnAndQuery };
  Wrecker(Mode m, int& calls) : mode(m), calls(&calls) {}
  Mode mode;
  int* calls;
  void onTriggerEnter(Collider& other) override { act(other); }
  void onTriggerStay(Collider& other) override { act(other); }
  void onCollisionEnter(const Collision& c) override { act(*c.collider); }

 private:
  // Every hook ends here, so a mode does the same whether a trigger or a collision set it off. The
  // call is counted before acting.
  void act(Collider& other) {
    ++*calls;
    switch (mode) {
      case Mode::DestroyOther: GameObject::destroy(other.gameObject()); break;
      case Mode::DisableOther: other.gameObject().setActive(false); break;
      case Mode::DestroySelf: GameObject::destroy(gameObject()); break;
      case Mode::DisableSelf: gameObject().setActive(false); break;
      case Mode::SpawnAndQuery: {
        if (spawned_) break;  // once each, or the spawns would breed
        spawned_ = true;
        GameObject& o = GameObject::create("Spawned");
        o.addComponent<SphereCollider>().isTrigger = true;
        o.addComponent<Rigidbody>();
        // The results are dropped; what matters is that queries can run in the middle of delivery,
        // just after new objects were added.
        Physics::overlapSphere(transform().position(), 5);
        Physics::raycast(transform().position(), {0, 1, 0}, 10);
        break;
      }
    }
  }
  bool spawned_ = false;
};

TEST_F(ContactsTest, HooksMayDestroyOrDisableAnythingWhileContactsAreDelivered) {
  for (auto mode : {Wrecker::Mode::DestroyOther, Wrecker::Mode::DisableOther, Wrecker::Mode::DestroySelf,
                    Wrecker::Mode::DisableSelf, Wrecker::Mode::SpawnAndQuery}) {
    // A new engine for each mode becomes the current one, so the objects created below belong to
    // it and no wreckage carries over.
    Engine local{EngineConfig{.fixedDeltaTime = kDt}};
    local.addSystem<PhysicsWorld>();
    Log seen;
    int calls = 0;
    // One trigger overlapped by several bodies, every one of them reacting.
    GameObject& zone = GameObject::create("Zone");
    zone.addComponent<BoxCollider>().isTrigger = true;
    zone.getComponent<BoxCollider>()->size = {4, 4, 4};
    zone.addComponent<Wrecker>(mode, calls);
    zone.addComponent<ContactLog>(seen);
    for (int i = 0; i < 4; ++i) {
      GameObject& b = GameObject::create("Ball" + std::to_string(i));
      // The balls stand at x = -1, -0.5, 0 and 0.5 with radius 0.3, so neighbours overlap by 0.1
      // and collision hooks can fire along with the zone's trigger hooks.
      b.transform().setPosition({float(i) * 0.5f - 1, 0, 0});
      b.addComponent<SphereCollider>().radius = 0.3f;
      b.addComponent<Rigidbody>().useGravity = false;
      b.addComponent<Wrecker>(mode, calls);
    }
    local.runFrames(5, kDt);
    EXPECT_GT(calls, 0);
  }
}

}  // namespace
}  // namespace physics_test
