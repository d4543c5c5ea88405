// The junction table and the switch: which colliders each pair names (5 and 6 the same pair, 4
// sharing element 9 with it), that naming a pair switches nothing, a table too short for a pair,
// the left/right choice with its markers and click, and the flag that blocks it: set by the player
// entering the checker, cleared again by TriggerCheckker.
#include <optional>
#include <utility>

#include "train_fixture.h"

namespace train_test {
namespace {

using Pair = std::optional<std::pair<int, int>>;  // empty: the pair before stays current

TEST_F(TrainTest, EachJunctionNumberNamesItsPairAndOnlyMovesTheReferences) {
  SwtichController& switches = switchController();
  EXPECT_EQ(SwtichController::instance.get(), &switches);
  EXPECT_EQ(trackOf(switches.Left_Collider), 0);
  EXPECT_EQ(trackOf(switches.Right_Collider), 1);
  struct Case {
    int num;
    Pair pair;
  };
  const Case cases[] = {{1, {{2, 3}}}, {2, {{4, 5}}}, {3, {{6, 7}}}, {4, {{8, 9}}}, {5, {{9, 10}}},
                        {0, {{0, 1}}}, {6, {{9, 10}}}, {7, std::nullopt},  {-1, std::nullopt}};
  const std::vector<bool> before = trackStates();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.num);
    const int left = trackOf(switches.Left_Collider), right = trackOf(switches.Right_Collider);
    switches.Controll_Assiging(k.num);
    const std::pair<int, int> expected = k.pair.value_or(std::pair<int, int>{left, right});
    EXPECT_EQ(trackOf(switches.Left_Collider), expected.first);
    EXPECT_EQ(trackOf(switches.Right_Collider), expected.second);
    EXPECT_EQ(trackStates(), before);
  }
}

TEST_F(TrainTest, ATableTooShortForAPairKeepsTheCurrentOne) {
  SwtichController& ten = switchController(10);
  ten.Controll_Assiging(4);
  ten.Controll_Assiging(5);
  EXPECT_EQ(trackOf(ten.Left_Collider), 8);
  EXPECT_EQ(trackOf(ten.Right_Collider), 9);
  GameObject::destroy(ten.gameObject());
  frame();
  SwtichController& empty = switchController(0);
  empty.Controll_Assiging(0);
  EXPECT_FALSE(empty.Left_Collider);
  leftMarker->gameObject().setActive(false);
  empty.Left_Right_Switching(0);  // no pair: only the markers change
  EXPECT_TRUE(leftMarker->gameObject().activeSelf());
}

TEST_F(TrainTest, ChoosingASideActivatesItsTrackAndMarkerWhileSwitchingIsAllowed) {
  struct Case {
    const char* what;
    bool allowed;
    int num;
    std::optional<bool> leftChosen;  // empty: nothing but the click
  };
  const Case cases[] = {
      {"left", true, 0, true},       {"right", true, 1, false},          {"neither", true, 2, std::nullopt},
      {"negative", true, -1, std::nullopt}, {"blocked left", false, 0, std::nullopt},
      {"blocked right", false, 1, std::nullopt},
  };
  SwtichController& c = switchController();
  c.Controll_Assiging(5);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (GameObject* t : tracks) t->setActive(true);
    leftMarker->gameObject().setActive(true);
    rightMarker->gameObject().setActive(true);
    clicked();
    ControllChecker::train_Trigger = k.allowed;
    c.Left_Right_Switching(k.num);
    EXPECT_TRUE(clicked());
    const bool left = k.leftChosen.value_or(true), right = !k.leftChosen.value_or(false);
    EXPECT_EQ(tracks[9]->activeSelf(), left);
    EXPECT_EQ(tracks[10]->activeSelf(), right);
    EXPECT_EQ(leftMarker->gameObject().activeSelf(), left);
    EXPECT_EQ(rightMarker->gameObject().activeSelf(), right);
    EXPECT_TRUE(tracks[8]->activeSelf());  // outside the pair
  }
}

TEST_F(TrainTest, OnlyThePlayerEnteringTheCheckerBlocksSwitchingAndTriggerCheckkerAllowsItAgain) {
  SwtichController& c = switchController();
  GameObject& o = GameObject::create("ControllChecker");
  ControllChecker& checker = o.addComponent<ControllChecker>();
  ControllChecker::train_Trigger = false;  // left blocked by an earlier scene: waking allows it
  frame();
  EXPECT_TRUE(ControllChecker::train_Trigger);
  for (const char* tag : {"Enemy", "Untagged", "player"}) {
    checker.onTriggerEnter(body(tag));
    EXPECT_TRUE(ControllChecker::train_Trigger) << tag;
  }
  checker.onTriggerEnter(body("Player"));
  EXPECT_FALSE(ControllChecker::train_Trigger);
  c.Left_Right_Switching(1);
  EXPECT_TRUE(tracks[1]->activeSelf() && tracks[0]->activeSelf());

  checker.TriggerCheckker(3);
  EXPECT_TRUE(ControllChecker::train_Trigger);
  EXPECT_EQ(trackOf(c.Left_Collider), 6);
  c.Left_Right_Switching(1);
  EXPECT_FALSE(tracks[6]->activeSelf());
  EXPECT_TRUE(tracks[7]->activeSelf());
}

}  // namespace
}  // namespace train_test
