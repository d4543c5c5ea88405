// Toggles: click to flip, the check mark, notifications, and groups keeping one member on.
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Drives toggles both by tapping and by calling their setters, and watches three things: the on
// state, the graphic that shows it, and the listener calls. Listeners write into local containers
// captured by reference, so the counts show which changes were announced. The group test links
// three toggles and follows how switching one on, off or out of the group affects the rest.
TEST_F(UiFixture, TapFlipsToggleAndShowsItsGraphicWhileOn) {
  Toggle& t = createToggle("AutoShoot", root(), "Auto fire");
  std::vector<bool> changes;
  t.onValueChanged().addListener([&](bool on) { changes.push_back(on); });
  EXPECT_FALSE(t.graphic()->enabled());
  tap(t.gameObject());
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(t.graphic()->enabled());
  tap(t.gameObject());
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(t.graphic()->enabled());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  t.setIsOnWithoutNotify(true);
  EXPECT_TRUE(t.graphic()->enabled());
  t.setIsOn(true);
  EXPECT_EQ(changes.size(), 2u) << "no change, no call";
  t.setInteractable(false);
  tap(t.gameObject());
  EXPECT_TRUE(t.isOn());
}

TEST_F(UiFixture, GroupKeepsExactlyOneToggleOn) {
  ToggleGroup& group = createRect("Tabs", root()).gameObject().addComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<int> offCalls(3, 0);
  for (int i = 0; i < 3; ++i) {
    Toggle& t = createToggle("Tab", root(), "tab");
    // Rows 100 apart keep the tabs from sharing a centre, so a tap reaches the one meant.
    t.gameObject().getComponent<RectTransform>()->setAnchoredPosition({0.0f, 100.0f * i});
    t.setGroup(&group);
    // `i` is captured by value because it changes as the loop goes on, and `offCalls` is sized
    // beforehand so the index is valid.
    t.onValueChanged().addListener([&offCalls, i](bool on) { offCalls[i] += on ? 0 : 1; });
    tabs.push_back(&t);
  }
  tabs[0]->setIsOn(true);
  tap(tabs[2]->gameObject());
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[2]->isOn());
  EXPECT_EQ(offCalls[0], 1) << "the one switched off hears of it";
  ASSERT_EQ(group.activeToggles().size(), 1u);

  tap(tabs[2]->gameObject());
  EXPECT_TRUE(tabs[2]->isOn()) << "the last one on cannot be clicked off";
  group.setAllowSwitchOff(true);
  tap(tabs[2]->gameObject());
  EXPECT_FALSE(group.anyTogglesOn());

  tabs[1]->setIsOn(true);
  tabs[1]->gameObject().setActive(false);  // a hidden member leaves the group
  tabs[0]->setIsOn(true);
  tabs[1]->gameObject().setActive(true);   // and coming back on clears the others
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_FALSE(tabs[0]->isOn());
}

}  // namespace
