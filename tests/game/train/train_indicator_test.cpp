// The indicator before a junction and its prompt: the player's entry freezes play, shows the
// junction's arrow and locks its direction button; a choice resumes play, unlocks the button,
// switches the track and hides the arrow of the chosen direction's index (so a right choice at
// junction 0 leaves arrow 0 up). Blocked switching still resumes play. Indices the arrays lack skip
// their step. The prompt's buttons, tapped, do the same; it fits 16:9 and 21:9 screens.
#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/train/junction_prompt.h"
#include "game/train/train_indicator.h"
#include "train_fixture.h"

namespace train_test {
namespace {

// Tests TrainIndicator on top of TrainTest's tracks, markers and click sound. A test calls
// onTriggerEnter with a tagged body to freeze play, then ArrowButton or a tap on the prompt to
// choose a side, which reaches the SwtichController and turns one track of the current pair off.
// The time scale, ControllChecker::train_Trigger, the tracks and the arrows outlive a single case,
// so looping tests put them back themselves. The last test leaves the junction logic aside and
// measures where the prompt's pieces land on screen.
class IndicatorTest : public TrainTest {
 protected:
  SwtichController* switches = nullptr;
  std::vector<GameObject*> arrows;
  std::vector<Button*> directions;

  // The base SetUp goes first; it starts the click sound's object and resets the time scale and
  // the switching flag. The controller then wakes with tracks 0 and 1 as its pair.
  void SetUp() override {
    TrainTest::SetUp();
    switches = &switchController();
    for (int i = 0; i < 3; ++i) {
      arrows.push_back(&GameObject::create(fmt::format("Arrow{}", i), &canvas.transform()));
      arrows.back()->setActive(false);
      directions.push_back(&createButton(fmt::format("Direction{}", i), canvas.transform(), "GO"));
    }
  }
  // The value indexes both the arrows and the direction buttons. With three of each, 0 to 2 are in
  // range, and a larger value finds neither.
  TrainIndicator& indicator(int value) {
    TrainIndicator& t = GameObject::create(fmt::format("TrainIndicator{}", value)).addComponent<TrainIndicator>();
    for (GameObject* a : arrows) t.arrowImage.push_back(*a);
    for (Button* d : directions) t.LeftRightButtons.push_back(*d);
    t.value = value;
    return t;
  }
  std::vector<bool> arrowsShown() const {
    std::vector<bool> shown;
    for (const GameObject* a : arrows) shown.push_back(a->activeSelf());
    return shown;
  }
};

TEST_F(IndicatorTest, ThePlayersEntryFreezesPlayShowsTheArrowAndLocksTheButton) {
  TrainIndicator& t = indicator(2);
  for (const char* tag : {"Enemy", "Untagged"}) {
    t.onTriggerEnter(body(tag));
    EXPECT_EQ(Time::timeScale(), 1.0f) << tag;
    EXPECT_EQ(arrowsShown(), (std::vector<bool>{false, false, false})) << tag;
  }
  t.onTriggerEnter(body("Player"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(arrowsShown(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(directions[2]->interactable());
  EXPECT_TRUE(directions[0]->interactable() && directions[1]->interactable());
}

TEST_F(IndicatorTest, AChoiceResumesPlayUnlocksSwitchesAndHidesTheChosenDirectionsArrow) {
  struct Case {
    const char* what;
    // Entry shows the arrow at the indicator's value, but a choice hides the arrow at the choice's
    // own index. With value 1 and choice 0, arrow 0 is hidden, which it already was, and arrow 1
    // stays up.
    int value, choice;
    bool allowed;
    std::vector<bool> arrowsAfter;
    bool leftTrack, rightTrack;  // of junction 0's pair, both active before
  };
  const Case cases[] = {
      {"left at junction 0", 0, 0, true, {false, false, false}, true, false},
      {"right at junction 0 leaves arrow 0 up", 0, 1, true, {true, false, false}, false, true},
      {"left at junction 1 leaves arrow 1 up", 1, 0, true, {false, true, false}, true, false},
      {"blocked: play resumes, no track changes", 0, 0, false, {false, false, false}, true, true},
      {"a choice past both sides", 0, 2, true, {true, false, false}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A choice switches one track off, so both are turned on again for the next case to start
    // level.
    for (GameObject* track : tracks) track->setActive(true);
    switches->Controll_Assiging(0);
    ControllChecker::train_Trigger = c.allowed;
    TrainIndicator& t = indicator(c.value);
    t.onTriggerEnter(body("Player"));
    // Stops a click left from the previous case, so the check after the choice hears just the new
    // one. The click sounds even when switching is blocked.
    clicked();
    t.ArrowButton(c.choice);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The unlocked button is the one at the indicator's value, the same one entry locked, and not
    // the one at the choice.
    EXPECT_TRUE(directions[static_cast<size_t>(c.value)]->interactable());
    EXPECT_EQ(arrowsShown(), c.arrowsAfter);
    EXPECT_EQ(tracks[0]->activeSelf(), c.leftTrack);
    EXPECT_EQ(tracks[1]->activeSelf(), c.rightTrack);
    // Some cases end with an arrow still up, which would show in the next case's result.
    for (GameObject* a : arrows) a->setActive(false);
  }
}

TEST_F(IndicatorTest, IndicesTheArraysLackSkipOnlyTheirStep) {
  TrainIndicator& t = indicator(7);
  // Value 7 is past both lists, and with a single arrow left choice 1 has no arrow to hide either.
  // Freezing, resuming and switching the track must still happen.
  t.arrowImage.resize(1);
  t.onTriggerEnter(body("Player"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(arrowsShown(), (std::vector<bool>{false, false, false}));
  t.ArrowButton(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(tracks[1]->activeSelf());
  EXPECT_FALSE(tracks[0]->activeSelf());
}

TEST_F(IndicatorTest, TappingThePromptsButtonsChoosesTheTrack) {
  for (const int side : {0, 1}) {
    SCOPED_TRACE(side);
    for (GameObject* track : tracks) track->setActive(true);
    JunctionPrompt prompt = buildJunctionPrompt(canvas.transform());
    // The controller is pointed at the prompt's own markers before the tap, so the choice shows on
    // them and not on those the fixture made.
    switches->LeftTrackSelected = prompt.leftSelected;
    switches->RightTrackSelected = prompt.rightSelected;
    TrainIndicator& t = indicator(2);
    bindJunctionPrompt(prompt, t);
    t.onTriggerEnter(body("Player"));
    // A frame passes after the prompt appears so that its buttons are laid out before the tap
    // looks for them.
    frame();
    ASSERT_TRUE(prompt.prompt->activeSelf());
    ASSERT_TRUE(ui.tap(side == 0 ? prompt.left->gameObject() : prompt.right->gameObject()));
    frame(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(prompt.prompt->activeSelf());
    EXPECT_EQ(tracks[0]->activeSelf(), side == 0);
    EXPECT_EQ(tracks[1]->activeSelf(), side == 1);
    EXPECT_EQ(prompt.leftSelected->gameObject().activeSelf(), side == 0);
    EXPECT_EQ(prompt.rightSelected->gameObject().activeSelf(), side == 1);
    // The old prompt and its markers go before the next side builds new ones, and the frame
    // completes the removal, so a tap can't meet leftover buttons.
    GameObject::destroy(*prompt.prompt);
    GameObject::destroy(prompt.leftSelected->gameObject());
    GameObject::destroy(prompt.rightSelected->gameObject());
    frame();
  }
}

// The comparisons are strict, so rectangles that merely share an edge, such as x from 0 to 100 and
// from 100 to 200, don't overlap.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(IndicatorTest, ThePromptFitsLandscapePhoneScreens) {
  JunctionPrompt prompt = buildJunctionPrompt(canvas.transform());
  // The prompt and both markers are switched on together, although a choice shows one marker at a
  // time, so all four pieces are measured side by side.
  prompt.prompt->setActive(true);
  prompt.leftSelected->gameObject().setActive(true);
  prompt.rightSelected->gameObject().setActive(true);
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1680, 720}, Vec2{2400, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    ui.setScreenSize(screen);
    frame();
    const float perReference = screen.y / 1080.0f;
    std::vector<Rect> placed;
    for (const Component* c : std::initializer_list<const Component*>{
             prompt.left.get(), prompt.right.get(), prompt.leftSelected.get(), prompt.rightSelected.get()}) {
      const Rect r = c->gameObject().getComponent<RectTransform>()->screenRect();
      EXPECT_GE(r.min.x, 0.0f) << c->gameObject().name();
      EXPECT_GE(r.min.y, 0.0f) << c->gameObject().name();
      EXPECT_LE(r.max.x, screen.x) << c->gameObject().name();
      EXPECT_LE(r.max.y, screen.y) << c->gameObject().name();
      // Each rectangle is checked against those placed before it, so the four pieces are compared
      // in six pairs, each once.
      for (const Rect& other : placed) EXPECT_FALSE(overlap(r, other)) << c->gameObject().name();
      placed.push_back(r);
    }
    for (const Button* b : {prompt.left.get(), prompt.right.get()}) {
      // On a 720-high screen 120 reference units become 80 pixels; half a pixel is allowed for
      // rounding.
      EXPECT_GE(b->gameObject().getComponent<RectTransform>()->screenRect().height(), 120.0f * perReference - 0.5f);
    }
  }
}

}  // namespace
}  // namespace train_test
