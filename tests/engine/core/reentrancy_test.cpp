// Changes made from inside hooks, receivers and sequences: the object tree, teardown, scene loads
// and messages stay whole, and nothing is freed under the walk that reached it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

/// Records its hooks as "<object>.<hook>" and runs what a row hands it from them.
class Probe : public Component {
 public:
  // The log is kept by pointer, so it has to outlive the probe. Rows declare their Log before
  // their Engine; locals go in reverse order, and hooks run by the engine's own teardown still
  // have a log to write to.
  explicit Probe(Log& log) : log_(&log) {}
  std::function<void(Probe&)> whenDisabled, whenDestroyed, whenPinged;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void update() override { note("update"); }
  void onDisable() override {
    note("disable");
    // The entry is noted before the row's callback runs, so a callback that moves or destroys
    // objects logs its effects after the hook that caused them. An unset callback is skipped,
    // since calling an empty std::function throws.
    if (whenDisabled) whenDisabled(*this);
  }
  void onDestroy() override {
    note("destroy");
    if (whenDestroyed) whenDestroyed(*this);
  }
  void Ping() {
    note("ping");
    if (whenPinged) whenPinged(*this);
  }
  // Ticks once when started, then once per resumed frame, and has no end of its own: it runs until
  // it is stopped or its object goes.
  Task countFrames() {
    for (;;) {
      note("tick");
      co_await nextFrame();
    }
  }
  Task endNextFrame() { co_await nextFrame(); }
  // The name is taken by value so that it is copied into the coroutine frame. A reference to the
  // caller's temporary string would dangle once the first wait suspends.
  Task loadNextFrame(std::string scene) {
    co_await nextFrame();
    gameObject().engine().scenes().load(scene);
  }
  const MessageTable* messageTable() const override {
    // Built on the first call and shared by all probes. It starts from the Component table, so
    // adding "Ping" keeps whatever the base answers to.
    static const MessageTable table = MessageTable::inherit(Component::messageTable()).on("Ping", &Probe::Ping);
    return &table;
  }

 private:
  // The object's name is read as the hook runs, giving entries such as "Gun.destroy".
  void note(const char* hook) { log_->push_back(name() + "." + hook); }
  Log* log_;
};

// Counts whole entries, not prefixes. The cast to int lets the rows compare the result with plain
// integer literals.
int count(const Log& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// A null parent makes a root object. No engine is passed in, so a row builds its Engine before its
// first object.
GameObject& make(const std::string& name, GameObject* parent = nullptr) {
  return GameObject::create(name, parent ? &parent->transform() : nullptr);
}
Probe& probed(Log& log, const std::string& name, GameObject* parent = nullptr) {
  return make(name, parent).addComponent<Probe>(log);
}

/// Keeps raw pointers to the parts enabled on it, as the audio and render systems do, and reads
/// each one left over when it goes.
class Registry final : public EngineSystem {
 public:
  struct Part : Component {
    int id = 7;
    void onEnable() override { gameObject().engine().system<Registry>()->parts_.push_back(this); }
    // Erases by pointer value. A part that is freed without passing through here leaves a dangling
    // pointer for the destructor to read.
    void onDisable() override { std::erase(gameObject().engine().system<Registry>()->parts_, this); }
  };
  explicit Registry(int& leftOver) : leftOver_(leftOver) {}
  ~Registry() override {
    // Reading the id touches each remaining part's memory, so a part freed too early can show up
    // under a memory checker. One that is still alive has id 7 and adds 1 to the count.
    for (Part* p : parts_) leftOver_ += p->id > 0 ? 1 : 0;
  }

 private:
  // Refers to the row's own variable, so the result can still be read after the engine and this
  // system are gone.
  int& leftOver_;
  std::vector<Part*> parts_;
};

// ---- the rows ---------------------------------------------------------------------------------

void poolTakesAChildInItsOnDisable() {
  Log log;
  Engine engine;
  GameObject& pool = make("Pool");
  // The pool is inactive, so A stays off after moving there, while D lands under the active Shelf
  // and comes back on.
  pool.setActive(false);
  GameObject& parent = make("Parent");
  Probe& pooled = probed(log, "A", &parent);
  probed(log, "B", &parent);
  probed(log, "C", &parent);
  GameObject& shelf = make("Shelf");
  Probe& shelved = probed(log, "D", &parent);
  // Runs while Parent is switching its children off. Taking A out shifts B into A's place, so a
  // walk that simply stepped to the next index would pass over B and leave it updating.
  pooled.whenDisabled = [&](Probe& p) { p.transform().setParent(&pool.transform()); };
  shelved.whenDisabled = [&](Probe& p) { p.transform().setParent(&shelf.transform()); };
  engine.runFrame(0.02f);
  parent.setActive(false);
  // Drops the entries from the first frame and the switch-off, so the update counts below cover
  // just the next two frames.
  log.clear();
  engine.runFrames(2, 0.02f);
  EXPECT_EQ(count(log, "B.update") + count(log, "C.update"), 0) << "no sibling is skipped";
  EXPECT_EQ(pooled.transform().parent(), &pool.transform());
  // A and D have left, B and C remain.
  EXPECT_EQ(parent.transform().childCount(), 2u);
  EXPECT_TRUE(shelved.isActiveAndEnabled()) << "moved into an active place: on again";
  EXPECT_EQ(count(log, "D.update"), 2);
}

void parentDropsItsChildIntoASurvivor() {
  Log log;
  Engine engine;
  GameObject& pickups = make("Pickups");
  Probe& enemy = probed(log, "Enemy");
  // A Ref reads as false once its object is gone, so the row can ask whether Gun survived without
  // touching freed memory.
  Ref<Probe> gun(probed(log, "Gun", &enemy.gameObject()));
  probed(log, "Sight", &gun->gameObject());
  // Enemy's onDestroy runs before Gun's teardown, with Gun still its child. Sight hangs below Gun
  // and has to travel with it.
  enemy.whenDestroyed = [&](Probe&) { gun->transform().setParent(&pickups.transform()); };
  engine.runFrame(0.02f);
  GameObject::destroy(enemy.gameObject());
  engine.runFrame(0.02f);
  ASSERT_TRUE(gun) << "moved out before its own teardown: it survives";
  EXPECT_EQ(gun->transform().parent(), &pickups.transform());
  pickups.transform().setLocalPosition({1, 2, 3});  // walks its children
  // Gun sits at its parent's origin, so moving Pickups to (1, 2, 3) puts Gun there too. That holds
  // only if the new parent's child list and Gun's own parent link agree.
  EXPECT_EQ(gun->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(count(log, "Gun.destroy") + count(log, "Sight.destroy"), 0);
  EXPECT_TRUE(gun->isActiveAndEnabled()) << "switched back on where it landed";
  log.clear();
  engine.runFrame(0.02f);
  EXPECT_EQ(count(log, "Gun.update"), 1);
  EXPECT_EQ(count(log, "Sight.update"), 1);
}

// Two moves from inside one onDestroy: the dying object goes under a survivor, and a survivor goes
// under the dying object. Neither may leave a dead child in Pickups or an object that skipped its
// hooks.
void teardownMovesTheDoomedObjectItselfOrASurvivorIntoIt() {
  Log log;
  Engine engine;
  GameObject& pickups = make("Pickups");
  Ref<GameObject> bystander(make("Bystander"));
  probed(log, "Bystander", bystander.get());
  Probe& enemy = probed(log, "Enemy");
  Ref<GameObject> enemyRef(enemy.gameObject());
  enemy.whenDestroyed = [&](Probe& p) {
    p.transform().setParent(&pickups.transform());                       // does not save it
    bystander->transform().setParent(&p.transform());                    // goes with it
  };
  engine.runFrame(0.02f);
  GameObject::destroy(enemy.gameObject());
  engine.runFrame(0.02f);
  EXPECT_FALSE(enemyRef);
  EXPECT_FALSE(bystander);
  EXPECT_EQ(pickups.transform().childCount(), 0u);
  // Exactly one of each: the late arrival is switched off before it goes, and is not torn down a
  // second time through its old place in the tree.
  EXPECT_EQ(count(log, "Bystander.disable"), 1);
  EXPECT_EQ(count(log, "Bystander.destroy"), 1);
  // Pickups is the one object left.
  EXPECT_EQ(engine.objectCount(), 1u);
}

void onDestroySpawnsWhileTheEngineShutsDown() {
  // Declared outside the inner block because the Registry destructor writes to it as the engine
  // goes. The check has to wait until that block has closed.
  int leftOver = 0;
  {
    Log log;
    Engine engine;
    engine.addSystem<Registry>(leftOver);
    // Nobody destroys Owner during the row, so this fires during the engine's shutdown and adds an
    // object while the others are being removed. The new part must also leave the Registry, or the
    // count below would be above 0.
    probed(log, "Owner").whenDestroyed = [](Probe&) { make("Spawned").addComponent<Registry::Part>(); };
    make("Live").addComponent<Registry::Part>();
    engine.runFrame(0.02f);
  }
  EXPECT_EQ(leftOver, 0) << "every part left its system before it was freed";
}

void oldSceneSpawnsDuringTheSwitch() {
  Log log;
  Engine engine;
  engine.scenes().add("Old", 0, [&](SceneBuild& b) {
    b.step("objects", [&] {
      // Doomed is torn down by the switch to "New", so Leftover is made between the two scenes,
      // when it could wrongly be taken for part of the new one.
      probed(log, "Doomed").whenDestroyed = [&](Probe&) { probed(log, "Leftover"); };
    });
  });
  engine.scenes().add("New", 1, [&](SceneBuild& b) { b.step("objects", [&] { probed(log, "Fresh"); }); });
  engine.scenes().load("Old");
  engine.runFrame(0.02f);
  engine.scenes().load("New");
  // The second frame gives a Leftover that slipped through the switch time to wake and be noticed.
  engine.runFrames(2, 0.02f);
  EXPECT_EQ(count(log, "Leftover.awake"), 0) << "nothing wakes in the middle of the teardown";
  EXPECT_EQ(GameObject::find("Leftover"), nullptr);
  EXPECT_EQ(engine.objectCount(), 1u) << "it went with the old scene";
  EXPECT_EQ(count(log, "Fresh.awake"), 1);
}

void builderAsksForAnotherScene() {
  Log log;
  Engine engine;
  // A static outlives the row, so the reset at the end is needed to let go of the load before the
  // engine is destroyed.
  static std::shared_ptr<AsyncLoad> handedOver;
  engine.scenes().add("Parts", 0, [&](SceneBuild& b) {
    for (int i = 0; i < 4; ++i) b.step("part", [&] { probed(log, "Part"); });
  });
  // This builder works directly, without steps, and asks for another scene halfway through.
  // Objects made on either side of the request belong to the superseded scene.
  engine.scenes().add("Boot", 1, [&](SceneBuild&) {
    probed(log, "Before");
    handedOver = Engine::current().scenes().loadAsync("Parts");
    probed(log, "After");
  });
  engine.scenes().load("Boot");
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    engine.runFrame(0.02f);
    progress.push_back(handedOver->progress());
  }
  // Four steps share the first 0.9 of the progress, one step a frame: 0.225, 0.45, 0.675, 0.9. The
  // fifth frame makes the switch and reports 1. The vectors compare floats exactly, so the
  // expected values are written as products.
  EXPECT_EQ(progress, (std::vector<float>{0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f, 0.9f, 1.0f}));
  EXPECT_EQ(engine.scenes().active().name, "Parts");
  EXPECT_EQ(engine.objectCount(), 4u) << "what the boot builder made is dropped, before and after";
  EXPECT_EQ(count(log, "Before.awake") + count(log, "After.awake"), 0);
  handedOver.reset();
}

void sequenceAsksForASecondLoad() {
  Log log;
  Engine engine;
  engine.scenes().add("Held", 0, [&](SceneBuild& b) { b.step("held", [&] { probed(log, "Held"); }); });
  engine.scenes().add("Next", 1, [&](SceneBuild& b) { b.step("next", [&] { probed(log, "Next"); }); });
  GameObject& kept = make("Kept");
  // Kept must survive the switch, because the sequences that ask for the load and count the frames
  // live on it.
  GameObject::dontDestroyOnLoad(kept);
  Probe& p = kept.addComponent<Probe>(log);
  p.startCoroutine(p.endNextFrame());  // ends in the same pass, before the load: an entry to sweep
  p.startCoroutine(p.loadNextFrame("Next"));
  for (int i = 0; i < 3; ++i) p.startCoroutine(p.countFrames());
  auto held = engine.scenes().loadAsync("Held");
  // Leaves the first load waiting for permission, so the later request for "Next" has to get past
  // a load that would not finish by itself.
  held->allowSceneActivation = false;
  engine.runFrames(3, 0.02f);
  // Each counter ticks once on starting and once in each of three frames: 4 ticks for each of 3
  // counters. A skipped or doubled entry in the pass would change the 12.
  EXPECT_EQ(count(log, "Kept.tick"), 3 * 4) << "each counter ticked once a frame";
  EXPECT_EQ(engine.scenes().active().name, "Next");
  EXPECT_EQ(count(log, "Held.awake"), 0);
  // The three endless counters remain; the other two sequences have run to their end.
  EXPECT_EQ(engine.runningTaskCount(), 3u);
}

void receiverSwitchesItsObjectOff() {
  Log log;
  Engine engine;
  GameObject& o = make("O");
  // The first of two probes on the same object switches it off, so the second, next in line for
  // the message, must not hear it. Hence one ping, not two.
  o.addComponent<Probe>(log).whenPinged = [](Probe& p) { p.gameObject().setActive(false); };
  o.addComponent<Probe>(log);
  GameObject& root = make("Root");
  // Here the receiver switches off its parent, which also silences a sibling the broadcast has not
  // reached yet.
  probed(log, "Child", &root).whenPinged = [&](Probe&) { root.setActive(false); };
  probed(log, "Sibling", &root);
  engine.runFrame(0.02f);
  EXPECT_TRUE(o.sendMessage("Ping"));
  root.broadcastMessage("Ping");
  EXPECT_EQ(count(log, "O.ping"), 1) << "an object switched off hears nothing more";
  EXPECT_EQ(count(log, "Sibling.ping"), 0);
}

// A row is a plain function without captures. It returns void because the fatal ASSERT macros need
// that; a failed one leaves just that row.
struct Row {
  const char* name;
  void (*run)();
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Reentrancy : public ::testing::TestWithParam<Row> {};

TEST_P(Reentrancy, StaysWhole) { GetParam().run(); }

// A row function runs only if it is listed here. Its name becomes part of the test name, so it has
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FromInsideHooks, Reentrancy,
    ::testing::Values(Row{"PoolTakesAChildInItsOnDisable", poolTakesAChildInItsOnDisable},
                      Row{"ParentDropsItsChildIntoASurvivor", parentDropsItsChildIntoASurvivor},
                      Row{"TeardownMovesTheDoomedObjectItselfOrASurvivorIntoIt",
                          teardownMovesTheDoomedObjectItselfOrASurvivorIntoIt},
                      Row{"OnDestroySpawnsWhileTheEngineShutsDown", onDestroySpawnsWhileTheEngineShutsDown},
                      Row{"OldSceneSpawnsDuringTheSwitch", oldSceneSpawnsDuringTheSwitch},
                      Row{"BuilderAsksForAnotherScene", builderAsksForAnotherScene},
                      Row{"SequenceAsksForASecondLoad", sequenceAsksForASecondLoad},
                      Row{"ReceiverSwitchesItsObjectOff", receiverSwitchesItsObjectOff}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
