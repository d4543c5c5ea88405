// Timed sequences: waits under every time scale, nesting, stopping with their object, and starting
// or stopping them from every place game code runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <utility>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Each sequence marks its progress in steps, so a test can tell from one number how far it got.
class Sequencer : public Component {
 public:
  int steps = 0;
  bool flag = false;

  Task scaledWait(float s) {
    co_await WaitForSeconds(s);
    ++steps;
  }
  Task realWait(float s) {
    co_await WaitForSecondsRealtime(s);
    ++steps;
  }
  Task counting() {
    // Counts before waiting, so starting it already gives 1 and each later frame adds 1.
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  Task inner() {
    steps += 10;
    co_await WaitForSeconds(0.1f);
    steps += 10;
  }
  // With inner, steps passes through 1, 11, 21, 22 and, once flag is set, 23. Each value names one
  // point in the nesting.
  Task outer() {
    ++steps;
    co_await inner();
    ++steps;
    co_await WaitUntil([this] { return flag; });
    ++steps;
  }
  // The vector is held by reference across the wait, so the caller must keep it alive until the
  // sequence has ended.
  Task endOfFrame(std::vector<int>& order) {
    co_await WaitForEndOfFrame();
    order.push_back(2);
  }
};

class TaskTest : public ::testing::Test {
 protected:
  // Declared before seq, since members are built in order and creating an object needs a running
  // engine.
  Engine engine{EngineConfig{.fixedDeltaTime = 0.02f}};
  Sequencer& seq = GameObject::create("Seq").addComponent<Sequencer>();
};

TEST_F(TaskTest, RunsSynchronouslyToTheFirstWait) {
  seq.startCoroutine(seq.counting());
  EXPECT_EQ(seq.steps, 1);
  engine.runFrames(3, 0.02f);
  // One step at the start and one for each of three frames.
  EXPECT_EQ(seq.steps, 4);
}

struct ScaleCase {
  float timeScale;
  float frames;
  bool scaledDone;
  bool realDone;
};

TEST_F(TaskTest, ScaledWaitsFollowTheTimeScaleRealWaitsDoNot) {
  // 1 s waits, 60 frames of 0.05 s = 3 s of real time.
  const ScaleCase cases[] = {
      {1.0f, 60, true, true},      // playing
      {0.0f, 60, false, true},     // paused: scaled waits never end
      {0.0001f, 60, false, true},  // revive offer: scaled waits crawl
  };
  for (const auto& c : cases) {
    // A fresh engine per case keeps the time scale and clock of one from leaking into the next.
    // The objects are created after it and are driven by its frames, not by the fixture's engine.
    Engine e;
    auto& s = GameObject::create("S").addComponent<Sequencer>();
    auto& r = GameObject::create("R").addComponent<Sequencer>();
    e.setTimeScale(c.timeScale);
    s.startCoroutine(s.scaledWait(1.0f));
    r.startCoroutine(r.realWait(1.0f));
    // At a scale of 0.0001 the 3 s of real time give 0.0003 s of scaled time, far short of the 1 s
    // wait.
    e.runFrames(static_cast<int>(c.frames), 0.05f);
    EXPECT_EQ(s.steps == 1, c.scaledDone) << "time scale " << c.timeScale;
    EXPECT_EQ(r.steps == 1, c.realDone) << "time scale " << c.timeScale;
  }
}

TEST_F(TaskTest, CrawlingTimeEventuallyEndsAScaledWait) {
  engine.setTimeScale(0.0001f);
  // The wait is 0.00005 s of scaled time and each frame adds 0.05 × 0.0001 = 0.000005 s, so it
  // needs about ten frames. Checking after 5 and 15 leaves room for rounding on both sides.
  seq.startCoroutine(seq.scaledWait(0.0001f * 0.5f));  // half a second of real time at the crawl
  engine.runFrames(5, 0.05f);
  EXPECT_EQ(seq.steps, 0);
  engine.runFrames(10, 0.05f);
  EXPECT_EQ(seq.steps, 1);
}

TEST_F(TaskTest, NestedSequenceResumesItsParentWhenDone) {
  seq.startCoroutine(seq.outer());
  // Both bodies run at once to inner's wait: 1 from outer and 10 from inner.
  EXPECT_EQ(seq.steps, 11);
  // Six frames make 0.12 s, enough for the 0.1 s wait. Inner then adds 10 and its end resumes
  // outer, which adds 1.
  engine.runFrames(6, 0.02f);
  EXPECT_EQ(seq.steps, 22);
  engine.runFrames(3, 0.02f);
  EXPECT_EQ(seq.steps, 22) << "waits on the condition";
  seq.flag = true;
  engine.runFrame(0.02f);
  EXPECT_EQ(seq.steps, 23);
  EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskTest, DeactivationStopsForGoodAndReactivationDoesNotResume) {
  seq.startCoroutine(seq.counting());
  engine.runFrames(2, 0.02f);
  // Taken before the object goes off. The count must stay here even after reactivation, because
  // switching off ends the sequence instead of pausing it.
  int before = seq.steps;
  seq.gameObject().setActive(false);
  engine.runFrames(3, 0.02f);
  seq.gameObject().setActive(true);
  engine.runFrames(3, 0.02f);
  EXPECT_EQ(seq.steps, before);
  EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskTest, ParentDeactivationAndDestroyStopSequences) {
  GameObject& parent = GameObject::create("Parent");
  seq.transform().setParent(&parent.transform());
  seq.startCoroutine(seq.counting());
  parent.setActive(false);
  // Checked with no frame in between: switching off the parent stops the child's sequences
  // immediately.
  EXPECT_EQ(engine.runningTaskCount(), 0u);

  parent.setActive(true);
  // The first sequence is gone for good, so the destroy half needs a new one, started once the
  // parent is active again.
  seq.startCoroutine(seq.counting());
  GameObject::destroy(parent);
  engine.runFrame(0.02f);
  EXPECT_EQ(engine.runningTaskCount(), 0u);
}

TEST_F(TaskTest, StopByIdAndEndOfFrameOrder) {
  TaskId id = seq.startCoroutine(seq.counting());
  seq.stopCoroutine(id);
  engine.runFrames(2, 0.02f);
  // The single step comes from the synchronous start; neither frame adds another.
  EXPECT_EQ(seq.steps, 1);

  std::vector<int> order;
  struct Late : Component {
    std::vector<int>* order;
    void lateUpdate() override { order->push_back(1); }
  };
  auto& late = GameObject::create("L").addComponent<Late>();
  // Set before any frame runs, because lateUpdate follows this pointer without a check.
  late.order = &order;
  engine.runFrame(0.02f);  // late starts
  // Drops what Late wrote in its first frame, leaving one entry from each side to compare.
  order.clear();
  seq.startCoroutine(seq.endOfFrame(order));
  engine.runFrame(0.02f);
  // The end-of-frame wait resumes after lateUpdate in the same frame.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, SequenceOnInactiveObjectDoesNotStart) {
  seq.gameObject().setActive(false);
  // An id of 0 means nothing was started. The steps stay at 0 too, so calling counting() only
  // makes the task; its body waits for startCoroutine.
  EXPECT_EQ(seq.startCoroutine(seq.counting()), 0u);
  EXPECT_EQ(seq.steps, 0);
}

/// A sequence whose local reads its component when the frame goes.
struct Holder : Component {
  static inline std::vector<std::string> released;
  struct Guard {
    Component* owner;
    // Reads the component while the sequence's frame is being destroyed, so the frame has to go
    // while the component is still alive.
    ~Guard() { released.push_back(owner->name()); }
  };
  Task holding() {
    // Lives in the coroutine frame. The loop has no exit, so the guard is released only when the
    // frame itself is destroyed.
    Guard guard{this};
    for (;;) co_await nextFrame();
  }
};

TEST_F(TaskTest, AStoppedSequenceIsFreedBeforeItsObject) {
  Holder::released.clear();
  auto& h = GameObject::create("Holder").addComponent<Holder>();
  h.startCoroutine(h.holding());
  engine.runFrame(0.02f);
  GameObject::destroy(h.gameObject());
  engine.runFrame(0.02f);
  // One entry with the right name shows that the frame was freed once and that its owner could
  // still be read.
  EXPECT_EQ(Holder::released, std::vector<std::string>{"Holder"});
}

// ---- starting, stopping and killing sequences from every place game code runs -----------------

enum class Door { Hook, MessageReceiver, DelayedCall, SystemCallback, WaitCondition, SequenceBody,
                  NestedCompletion, HookRunBySequence };

/// Counts frames in several sequences; its `act` stops one, kills another with its object and
/// starts a new one — once, from whichever door a row opens.
class Rig : public Component {
 public:
  int counts[6] = {};  // 0..2 counters, 3 the victim, 4 the one killed with its object, 5 the new one
  std::function<void()> act;
  Door door = Door::Hook;

  Task count(int which) {
    for (;;) {
      ++counts[which];
      co_await nextFrame();
    }
  }
  Task endNextFrame() { co_await nextFrame(); }
  Task opener(GameObject* switchedOff) {
    switch (door) {
      // The act runs inside the condition itself, while the engine is asking whether to resume
      // this sequence. Returning true ends the wait after that one call.
      case Door::WaitCondition: co_await WaitUntil([this] { act(); return true; }); break;
      // The act runs as soon as the inner sequence ends and hands control back to this one.
      case Door::NestedCompletion: co_await endNextFrame(); act(); break;
      default:
        co_await nextFrame();
        if (door == Door::MessageReceiver) gameObject().sendMessage("Act");
        else if (door == Door::HookRunBySequence) switchedOff->setActive(false);
        else act();
    }
  }
  void update() override {
    if (door == Door::Hook) act();
  }
  void Act() { act(); }
  const MessageTable* messageTable() const override {
    static const MessageTable table = MessageTable::inherit(Component::messageTable()).on("Act", &Rig::Act);
    return &table;
  }
};

/// Calls back late in the frame, once, the way a tween reports its end.
struct Completion final : EngineSystem {
  std::function<void()> onComplete;
  void lateFrame(float) override {
    // The callback is moved out and the member emptied before the call, so it fires once and may
    // set a new callback without having it overwritten.
    if (onComplete) std::exchange(onComplete, {})();
  }
};

struct OnDisableCalls : Component {
  std::function<void()> call;
  void onDisable() override { call(); }
};

TEST(TaskDoors, StartStopAndKillAreSafeFromAnywhere) {
  const std::pair<Door, const char*> doors[] = {
      {Door::Hook, "update hook"},        {Door::MessageReceiver, "message receiver"},
      {Door::DelayedCall, "delayed call"}, {Door::SystemCallback, "completion callback"},
      {Door::WaitCondition, "wait condition"}, {Door::SequenceBody, "sequence body"},
      {Door::NestedCompletion, "nested sequence's end"}, {Door::HookRunBySequence, "onDisable run by a sequence"}};
  for (auto [door, name] : doors) {
    Engine engine;
    Rig& rig = GameObject::create("Rig").addComponent<Rig>();
    Rig& doomed = GameObject::create("Doomed").addComponent<Rig>();
    // The default door is Hook, whose update would call this rig's act. That is left empty here,
    // and calling it would throw.
    doomed.door = Door::SequenceBody;  // opens nothing itself
    GameObject& switchable = GameObject::create("Switchable");
    Completion& completion = engine.addSystem<Completion>();
    rig.door = door;
    // Entries that end or stop during the pass sit before the opener, the counters after it.
    rig.startCoroutine(rig.endNextFrame());
    const TaskId victim = rig.startCoroutine(rig.count(3));
    doomed.startCoroutine(doomed.count(4));
    // -1 means the act has not run, which is checked below so that a door that never opens cannot
    // pass.
    int victimAtAct = -1, doomedAtAct = -1;
    bool acted = false;
    rig.act = [&] {
      // The act may be reached more than once, as update calls it each frame for the Hook door.
      // Only the first call does the work.
      if (std::exchange(acted, true)) return;
      // The counts are noted just before the stops; any later tick would make the final numbers
      // differ.
      victimAtAct = rig.counts[3];
      doomedAtAct = doomed.counts[4];
      rig.stopCoroutine(victim);
      doomed.gameObject().setActive(false);
      rig.startCoroutine(rig.count(5));
    };
    // Holds a Ref by value, as onDisable may also run when objects are torn down and the rig may
    // be gone by then. The door test keeps it quiet in the other cases.
    switchable.addComponent<OnDisableCalls>().call = [r = Ref<Rig>(rig)] {
      if (r && r->door == Door::HookRunBySequence) r->act();
    };
    if (door == Door::DelayedCall) rig.invoke("Act", 0.0f);
    if (door == Door::SystemCallback) completion.onComplete = [&] { rig.act(); };
    rig.startCoroutine(rig.opener(&switchable));
    for (int i = 0; i < 3; ++i) rig.startCoroutine(rig.count(i));

    engine.runFrames(3, 0.02f);
    // One tick at the start and three from the frames. Ending, stopping and adding entries during
    // the pass must not make a counter miss a frame or run twice.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.counts[i], 4) << name << ": counter " << i << " ticks once a frame";
    // Started in the first frame, it counts 1 at once, then 1 in each of the two frames left.
    // Being resumed again in the frame that started it would give 4.
    EXPECT_EQ(rig.counts[5], 3) << name << ": the new sequence runs from the next frame on";
    EXPECT_NE(victimAtAct, -1) << name;
    EXPECT_EQ(rig.counts[3], victimAtAct) << name << ": stopped";
    EXPECT_EQ(doomed.counts[4], doomedAtAct) << name << ": killed with its object";
    // The three counters and the new sequence are left; the opener and the short one have ended,
    // and the other two were stopped.
    EXPECT_EQ(engine.runningTaskCount(), 4u) << name;
  }
}

}  // namespace
