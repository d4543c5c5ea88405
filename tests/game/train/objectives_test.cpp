// The objective panel types a message one character a frame at any time scale, then freezes play
// until OK; OK resumes play, sounds only with sound on and leaves no typing behind. The per-level
// objectives, removals and the tag-filtered trigger use the entry "Level_No" picks (entry 0 when
// absent, the nearest entry when stored out of range).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log_capture.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/scene_ui.h"
#include "game/train/objective_triggers.h"
#include "game/train/objectives_panel.h"
#include "objectives_fixture.h"
#include "support/names_doc.h"

namespace train_test {
namespace {

// Covers two groups of behaviour on the same bare engine. The panel tests call ShowObjectivePanel,
// advance the typing with runFrame and close with OK, either directly or by a tap, watching the
// label, the button and the global time scale. The later tests build per-level tables of three
// entries, or a trigger volume, directly in the scene and let the first frame wake them.
// Preferences have to be stored before that frame, and cases within a test share one engine, so
// they hold references to their own objects instead of looking them up by name.
class ObjectivePanelTest : public TrainFixture {
 protected:
  // The base SetUp goes first because it installs the preference store and the analytics that the
  // components may use when the closing frame wakes them.
  void SetUp() override {
    TrainFixture::SetUp();
    canvas = &ui::safeCanvas("TrainCanvas");
    holder = &buildObjectivesPanel(canvas->transform());
    panel = holder->getComponent<ObjectivePanelController>();
    // 22050 samples at 44100 Hz last half a second, so the clip is still playing when a test asks
    // right after OK.
    panel->inPositionClip = AudioClip::fromSamples("inPosition", std::vector<int16_t>(22050, 1000), 1, 44100);
    engine.runFrame(kFrame);
  }
  std::string typed() const { return panel->ObjText->text(); }
  // Asks for activity in the hierarchy, so the button also counts as hidden when an object above
  // it is switched off.
  bool okShown() const { return panel->OkBtn->activeInHierarchy(); }
  bool panelShown() const { return panel->ObjectivePanel->activeInHierarchy(); }

  Ref<Canvas> canvas;
  Ref<GameObject> holder;
  Ref<ObjectivePanelController> panel;
};

TEST_F(ObjectivePanelTest, TypesOneCharacterAFrameThenFreezesPlayUntilOk) {
  struct Case {
    const char* message;
    std::vector<std::string> shown;  // the label after the call and after each later frame
    float timeScale;                 // while typing
  };
  const Case cases[] = {
      {"Find the key", {"F", "Fi", "Fin", "Find", "Find ", "Find t", "Find th", "Find the", "Find the ",
                        "Find the k", "Find the ke", "Find the key"}, 1.0f},
      {"Go", {"G", "Go"}, 0.0f},  // typing is counted in frames, so a stopped clock types too
      {"Zürich", {"Z", "Zü", "Zür", "Züri", "Züric", "Zürich"}, 0.6f},  // whole letters only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Set before the message is shown, so the loop below can tell that typing leaves the scale
    // alone until the button appears.
    Time::setTimeScale(c.timeScale);
    ASSERT_EQ(ObjectivePanelController::instance.get(), panel.get());
    ObjectivePanelController::instance->ShowObjectivePanel(c.message);
    // The checks come before the frame, so the first entry is what the call itself typed. "Go"
    // reads "G" after the call and "Go" after one frame; the second frame brings the button and
    // the freeze.
    for (const std::string& shown : c.shown) {
      EXPECT_TRUE(panelShown());
      EXPECT_EQ(typed(), shown);
      EXPECT_FALSE(okShown());
      EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
      engine.runFrame(kFrame);
    }
    EXPECT_TRUE(okShown()) << "one frame per character, then the button";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    engine.runFrames(60, kFrame);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "frozen until OK";
    EXPECT_EQ(typed(), c.message);
    ASSERT_TRUE(ui.tap(*panel->OkBtn));
    engine.runFrames(2, kFrame);
    // The scale goes to 1 whatever it was before the message: the cases that typed at 0 and 0.6
    // end at 1 as well.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(okShown());
  }
}

TEST_F(ObjectivePanelTest, AnEmptyMessageShowsTheButtonAndFreezesAtOnce) {
  // No frame runs between the call and the checks, so with nothing to type the button and the
  // freeze have to come from the call itself.
  panel->ShowObjectivePanel("");
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(okShown());
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ObjectivePanelTest, OkSoundsTheConfirmClipOnlyWithSoundOn) {
  // An absent setting counts as sound on, the same as a stored 1; a stored 0 silences the clip.
  for (const std::optional<int> sound : {std::optional<int>{}, std::optional<int>{1}, std::optional<int>{0}}) {
    SCOPED_TRACE(sound ? std::to_string(*sound) : "absent");
    engine.setPrefs(makeMemoryPreferenceStore());
    if (sound) keys::Sound.set(*sound);
    // No frames pass between cases, so a clip started by the previous case would still be playing
    // and hide a missing or unwanted sound.
    panel->thisSource->stop();
    panel->ShowObjectivePanel("");
    panel->OK();
    EXPECT_EQ(panel->thisSource->isPlaying(), !sound || *sound == 1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(ObjectivePanelTest, ANewMessageReplacesTheOneBeingTypedAndOkEndsTyping) {
  panel->ShowObjectivePanel("Board the train");
  engine.runFrames(3, kFrame);
  // By now the label reads "Boar". The new message starts over with "J" and needs three more
  // frames for "Jump"; letters still arriving from the first message would spoil that text.
  panel->ShowObjectivePanel("Jump");
  engine.runFrames(3, kFrame);
  EXPECT_EQ(typed(), "Jump") << "the first message no longer types into the label";
  engine.runFrame(kFrame);
  EXPECT_TRUE(okShown());

  panel->OK();
  panel->ShowObjectivePanel("Hold the line");
  engine.runFrames(2, kFrame);
  panel->OK();  // closed before it was typed out (a scene switch, a bound button)
  // "Hold the line" has 13 characters, so 30 frames are more than enough for leftover typing to
  // reach its end and freeze play again.
  engine.runFrames(30, kFrame);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "a closed panel never freezes play afterwards";
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(okShown());
}

TEST_F(ObjectivePanelTest, ThePanelFitsPhoneScreensWithABigOkButton) {
  for (const Vec2 screen : {Vec2{1920, 1080}, Vec2{2520, 1080}, Vec2{1280, 720}, Vec2{1680, 720}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    ui.setScreenSize(screen);
    panel->ShowObjectivePanel("");
    engine.runFrame(kFrame);
    // Sizes are relative to a screen 1080 high. At 720 the scale is about 0.667, so the button
    // must be at least 80 pixels high, less half a pixel for rounding.
    const float scale = screen.y / 1080.0f;
    const Rect safe = ui.safeRect();
    const Rect ok = panel->OkBtn->getComponent<RectTransform>()->screenRect();
    EXPECT_GE(ok.height(), 120.0f * scale - 0.5f);
    for (const char* name : {"ObjectiveWindow", "ObjectiveTitle", "ObjText", "OkBtn"}) {
      const Rect r = ui.find(name)->getComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(safe.contains(r.min) && safe.contains(r.max)) << name;
    }
    const Rect window = ui.find("ObjectiveWindow")->getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(window.contains(ok.min) && window.contains(ok.max));
    const Rect message = panel->ObjText->getComponent<RectTransform>()->screenRect();
    // The two rectangles are apart when either one ends vertically before the other begins, so the
    // check holds whichever of them is on top.
    EXPECT_TRUE(ok.min.y >= message.max.y || ok.max.y <= message.min.y) << "the button covers no text";
    panel->OK();
  }
}

TEST_F(ObjectivePanelTest, TheDocumentedNamesAreThePanelsObjects) {
  panel->ShowObjectivePanel("");
  // The names are compared both ways: each documented name must exist in the UI, and the
  // controller's main objects must be in the document. The list must not be empty, or the first
  // loop would pass without checking anything.
  const std::vector<std::string> listed = test_support::documentedNames("train-missions.md", "The objective panel");
  ASSERT_FALSE(listed.empty());
  for (const std::string& name : listed) EXPECT_NE(ui.find(name), nullptr) << name;
  for (const GameObject* o : {holder.get(), panel->ObjectivePanel.get(), panel->OkBtn.get(), &panel->ObjText->gameObject()})
    EXPECT_NE(std::find(listed.begin(), listed.end(), o->name()), listed.end()) << o->name();
}

// ---- per-level objectives, removals and triggers ----

struct LevelCase {
  const char* what;
  std::optional<int> levelNo;
  size_t entry;  // the entry used
  bool warned;
};
// The tables in the tests below have three entries, 0 to 2. A stored 9 therefore falls back to 2
// and a stored -1 to 0, both with a warning, while an absent level uses entry 0 silently.
const LevelCase kLevelCases[] = {
    {"absent", std::nullopt, 0, false},
    {"level 1", 1, 1, false},
    {"stored past the table", 9, 2, true},
    {"stored negative", -1, 0, true},
};

TEST_F(TrainFixture, GameObjectiveShowsAndSwitchesTheEntryOfTheLevel) {
  for (const LevelCase& c : kLevelCases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    storeLevel(c.levelNo);
    std::vector<Ref<GameObject>> things;
    for (int i = 0; i < 6; ++i) things.push_back(&engine.createObject("Thing" + std::to_string(i)));
    // Even things start off and odd ones on, the opposite of what their entry asks for, so each
    // switch is visible and untouched things keep a known state.
    for (int i : {0, 2, 4}) things[i]->setActive(false);
    GameObject& holder = engine.createObject("Objective");
    GameObjective& objective = holder.addComponent<GameObjective>();
    objective.ObjectiveText = &engine::createText("Title", engine.createObject("T").transform(), "");
    objective.DetailText = &engine::createText("Detail", engine.createObject("D").transform(), "");
    for (size_t e = 0; e < 3; ++e) {
      // Entry e turns thing 2e on and 2e+1 off; thing 0 is also in entry 2's "off" set.
      objective.objective.push_back({"Title " + std::to_string(e), "Detail " + std::to_string(e),
                                     {things[2 * e]}, {things[2 * e + 1]}});
    }
    objective.objective[1].ThingstoOff.push_back(things[2]);  // in both sets: ends off
    // Capture starts before the frame that wakes the component, since that frame may already log
    // the level warning.
    LogCapture log;
    engine.runFrame(kFrame);
    EXPECT_EQ(objective.ObjectiveText->text(), "Title " + std::to_string(c.entry));
    EXPECT_EQ(objective.DetailText->text(), "Detail " + std::to_string(c.entry));
    objective.ObjecttobeOn();
    // For entry 0, thing 0 goes on and thing 1 off, while 2 and 4 stay off and 3 and 5 stay on.
    // For entry 1, thing 2 ends off because it is in both lists.
    for (size_t i = 0; i < things.size(); ++i) {
      const bool onBefore = i % 2 == 1;
      bool expected = onBefore;
      if (i == 2 * c.entry) expected = !(c.entry == 1);  // entry 1 also switches it off again
      if (i == 2 * c.entry + 1) expected = false;
      EXPECT_EQ(things[i]->activeSelf(), expected) << "thing " << i;
    }
    EXPECT_EQ(log.contains("GameObjective level index"), c.warned) << log.text();
  }
}

TEST_F(TrainFixture, ObectsToDestroyRemovesTheObjectsOfTheLevelAtTheEndOfTheFirstFrame) {
  for (const LevelCase& c : kLevelCases) {
    SCOPED_TRACE(c.what);
    engine.setPrefs(makeMemoryPreferenceStore());
    storeLevel(c.levelNo);
    ObectsToDestroy& remover = engine.createObject("Remover").addComponent<ObectsToDestroy>();
    // References are kept because they turn empty when their object is destroyed, which is how the
    // check after the frame tells removed props from surviving ones.
    std::vector<Ref<GameObject>> listed;
    for (size_t e = 0; e < 3; ++e) {
      listed.push_back(&engine.createObject("Prop" + std::to_string(e)));
      remover.objectToDestry.push_back({{listed.back(), Ref<GameObject>{}}});  // an empty slot is skipped
    }
    engine.runFrame(kFrame);
    for (size_t e = 0; e < listed.size(); ++e) EXPECT_EQ(static_cast<bool>(listed[e]), e != c.entry) << e;
  }
}

// The text references are left unset too, so both waking and the later ObjecttobeOn call have to
// cope with a component that was given nothing.
TEST_F(TrainFixture, PerLevelTablesWithNoEntriesDoNothing) {
  LogCapture log;
  GameObject& holder = engine.createObject("Empty");
  GameObjective& objective = holder.addComponent<GameObjective>();
  holder.addComponent<ObectsToDestroy>();
  engine.runFrame(kFrame);
  objective.ObjecttobeOn();
  EXPECT_TRUE(log.contains("GameObjective level has no entries")) << log.text();
  EXPECT_TRUE(log.contains("ObectsToDestroy level has no entries")) << log.text();
}

TEST_F(TrainFixture, ATriggerFiresOnlyWhenAnObjectOfItsTagEntersItsVolume) {
  GameObject& junction = engine.createObject("Junction");
  BoxCollider& volume = junction.addComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {4, 4, 4};
  GameObjectTrigger& trigger = junction.addComponent<GameObjectTrigger>();
  trigger.TagName = "Train";
  // Stay and exit share one counter because neither may fire at all, even though the visitor
  // remains inside for ten frames and then leaves.
  int entered = 0, stayedOrLeft = 0;
  trigger.onTriggerEnterEvent.addListener([&] { ++entered; });
  trigger.onTriggerStayEvent.addListener([&] { ++stayedOrLeft; });
  trigger.onTriggerExitEvent.addListener([&] { ++stayedOrLeft; });
  // The match is exact and case-sensitive: "train" doesn't fire a trigger set to "Train".
  const std::pair<const char*, int> cases[] = {{"Train", 1}, {"Player", 0}, {"Untagged", 0}, {"train", 0}};
  for (const auto& [tag, fires] : cases) {
    SCOPED_TRACE(tag);
    entered = 0;
    GameObject& visitor = engine.createObject("Visitor");
    visitor.setTag(tag);
    // The visitor starts far outside the 4-unit volume and spends three frames there, so that
    // moving it to the origin is a real entry. Gravity is off to keep it from falling out.
    visitor.transform().setPosition({50, 0, 0});
    visitor.addComponent<SphereCollider>().radius = 0.5f;
    visitor.addComponent<Rigidbody>().useGravity = false;
    engine.runFrames(3, kFrame);
    visitor.transform().setPosition({0, 0, 0});
    engine.runFrames(10, kFrame);  // in the volume for a while: entry once, stays never fire
    EXPECT_EQ(entered, fires);
    visitor.transform().setPosition({50, 0, 0});
    engine.runFrames(3, kFrame);
    EXPECT_EQ(entered, fires);
    // Each visitor is removed after its case, and the frame lets the removal finish before the
    // next one appears.
    GameObject::destroy(visitor);
    engine.runFrame(kFrame);
  }
  EXPECT_EQ(stayedOrLeft, 0);
}

}  // namespace
}  // namespace train_test
