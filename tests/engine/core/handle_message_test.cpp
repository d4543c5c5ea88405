// Weak handles to destroyed objects, named messages, and delayed calls by name.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Checks handles, named messages, delayed calls, transforms and lookups against a live engine. The
// fixture holds one Engine per test, and the objects are created through static calls while it
// exists. Receiver is the probe: it publishes itself in a static handle on awake, adds up damage,
// counts ticks and, when given a log, appends its object's name, so a test can read both who was
// reached and in which order. Time moves only when a test runs frames.
class Receiver : public Component {
 public:
  static inline Ref<Receiver> instance;
  float damage = 0;
  int calls = 0;
  std::vector<std::string>* log = nullptr;

  void awake() override { instance = this; }
  void Damage(float amount) {
    damage += amount;
    if (log) log->push_back(name());
  }
  void Tick() { ++calls; }
  // Lists what can be reached by name on this component. The table is a function-local static,
  // built on the first call and shared by the instances, so it must hold nothing that belongs to
  // one object.
  const MessageTable* messageTable() const override {
    static const MessageTable table = MessageTable().on("Damage", &Receiver::Damage).on("Tick", &Receiver::Tick);
    return &table;
  }
};

class CoreTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(CoreTest, HandlesReadEmptyOnceTheTargetIsDestroyedAlsoFromAStatic) {
  GameObject& o = GameObject::create("Target");
  auto& r = o.addComponent<Receiver>();
  Ref<GameObject> obj(o);
  Ref<Receiver> comp(r);
  EXPECT_EQ(Receiver::instance.get(), &r);
  GameObject::destroy(o);
  engine.runFrame(0.02f);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(Receiver::instance) << "a static handle empties with its component";
  // A new object never revives an old handle, even when many come and go.
  for (int i = 0; i < 3000; ++i) GameObject::destroy(GameObject::create("Churn"));
  // Destruction waits for the end of a frame, so this frame is what really clears the 3000 churned
  // objects before a new one is made.
  engine.runFrame(0.02f);
  GameObject::create("New");
  EXPECT_FALSE(obj);
}

TEST_F(CoreTest, MessagesGoToObjectUpwardsOrDownwards) {
  std::vector<std::string> order;
  GameObject& root = GameObject::create("Root");
  GameObject& mid = GameObject::create("Mid", &root.transform());
  GameObject& leaf = GameObject::create("Leaf", &mid.transform());
  GameObject& off = GameObject::create("Off", &mid.transform());
  for (GameObject* g : {&root, &mid, &leaf, &off}) g->addComponent<Receiver>().log = &order;
  // Switched off only after its receiver was added, so its absence from the broadcast order comes
  // from being inactive and not from having nobody to answer.
  off.setActive(false);

  EXPECT_TRUE(mid.sendMessage("Damage", 5.0f));
  EXPECT_EQ(order, (std::vector<std::string>{"Mid"}));
  order.clear();
  EXPECT_TRUE(leaf.sendMessageUpwards("Damage", 1));  // an int reaches a float receiver
  EXPECT_EQ(order, (std::vector<std::string>{"Leaf", "Mid", "Root"}));
  order.clear();
  EXPECT_TRUE(root.broadcastMessage("Damage", 2.0f));
  EXPECT_EQ(order, (std::vector<std::string>{"Root", "Mid", "Leaf"})) << "inactive objects hear nothing";
  // Mid was hit by all three sends: 5 directly, 1 on the way up from Leaf and 2 from the
  // broadcast, which makes 8.
  EXPECT_FLOAT_EQ(mid.getComponent<Receiver>()->damage, 8.0f);
}

TEST_F(CoreTest, MissingOrMismatchedReceiverIsIgnoredUnlessRequired) {
  GameObject& o = GameObject::create("Plain");
  EXPECT_FALSE(o.sendMessage("Damage", 1.0f));
  EXPECT_FALSE(o.sendMessage("Damage", 1.0f, SendMode::RequireReceiver));  // logged, still no crash
  auto& r = o.addComponent<Receiver>();
  // A string cannot become the float that Damage takes, so the call is skipped, the send reports
  // false and damage stays 0.
  EXPECT_FALSE(o.sendMessage("Damage", std::string("lots"), SendMode::RequireReceiver))
      << "a receiver skipped for its argument did not answer";
  EXPECT_FLOAT_EQ(r.damage, 0.0f);
}

TEST_F(CoreTest, DelayedCallsRunByNameRepeatAndCancel) {
  auto& r = GameObject::create("R").addComponent<Receiver>();
  r.invoke("Tick", 0.1f);
  r.invokeRepeating("Tick", 0.5f, 0.25f);
  // Four frames reach t = 0.08, short of the 0.1 delay; the next two reach 0.12 and fire the
  // single call.
  engine.runFrames(4, 0.02f);
  EXPECT_EQ(r.calls, 0);
  engine.runFrames(2, 0.02f);
  EXPECT_EQ(r.calls, 1);
  engine.setTimeScale(0.0f);
  engine.runFrames(100, 0.02f);
  EXPECT_EQ(r.calls, 1) << "delayed calls use scaled time";
  engine.setTimeScale(1.0f);
  engine.runFrames(45, 0.02f);  // to t = 1.0: repeats at 0.5, 0.75, 1.0
  EXPECT_EQ(r.calls, 4);
  EXPECT_TRUE(r.isInvoking("Tick"));
  r.cancelInvoke("Tick");
  engine.runFrames(50, 0.02f);
  EXPECT_EQ(r.calls, 4);
  r.invoke("NoSuchMethod", 0.0f);  // logged, nothing scheduled
  EXPECT_FALSE(r.isInvoking("NoSuchMethod"));
  r.invoke("Damage", 0.0f);  // needs an argument: cannot be called by name
  EXPECT_FALSE(r.isInvoking("Damage"));
}

TEST_F(CoreTest, TransformsComposeAndEulerRoundTrips) {
  GameObject& parent = GameObject::create("P");
  GameObject& child = GameObject::create("C", &parent.transform());
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 1});
  Vec3 p = child.transform().position();
  // The parent's yaw of 90 turns the child's local +Z onto world +X, so x is 10 + 1 = 11 and z
  // falls to 0.
  EXPECT_NEAR(p.x, 11.0f, 1e-5);  // +Z turned right by a positive yaw
  EXPECT_NEAR(p.z, 0.0f, 1e-5);
  Vec3 e = quatToEuler(eulerToQuat({30, 45, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  child.transform().setParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5) << "world pose kept on re-parent";
}

TEST_F(CoreTest, FindByNamePathAndTagSeesOnlyActiveObjects) {
  GameObject& ui = GameObject::create("Canvas");
  GameObject& panel = GameObject::create("PausePanel", &ui.transform());
  GameObject::create("ResumeBtn", &panel.transform()).setTag("Player");
  EXPECT_NE(GameObject::find("Canvas/PausePanel/ResumeBtn"), nullptr);
  EXPECT_NE(GameObject::findWithTag("Player"), nullptr);
  // Only the panel is switched off. The button below it keeps its own setting, yet both lookups
  // must miss it because an ancestor is inactive.
  panel.setActive(false);
  EXPECT_EQ(GameObject::find("ResumeBtn"), nullptr);
  EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
}

}  // namespace
