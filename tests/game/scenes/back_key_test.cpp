// The back key (Escape; Android's back arrives as Escape) in a level. On a touch screen there is
// no cursor: back pauses a level in play and resumes it from the pause panel, and does nothing
// under the other panels. With a mouse it frees and locks the cursor and never pauses.
#include "scene_fixture.h"

namespace scene_test {
namespace {

class BackKey : public GameplaySceneFixture {
 protected:
  Input& input() { return *engine.system<Input>(); }
  void pressBack() {
    input().injectKey(Key::Escape, true);
    engine.runFrames(2, kDt);
    input().injectKey(Key::Escape, false);
    engine.runFrames(2, kDt);
  }
};

TEST_F(BackKey, OnATouchScreenItPausesAndResumesTheLevel) {
  input().setTouchScreen(true);
  GameManager& gm = load(0, 0);
  engine.runFrames(5, kDt);
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::None) << "no cursor to lock on a touch screen";
  pressBack();
  EXPECT_TRUE(gm.PausePanel->activeSelf()) << "a held back key pauses once";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  pressBack();
  EXPECT_FALSE(gm.PausePanel->activeSelf()) << "back on the pause panel resumes";
  EXPECT_EQ(Time::timeScale(), 1.0f);

  gm.OpenReviveOffer();
  engine.runFrame(kDt);
  ASSERT_TRUE(gm.RevivePanel->activeSelf());
  const float crawl = Time::timeScale();
  pressBack();
  EXPECT_FALSE(gm.PausePanel->activeSelf()) << "the revive offer is answered by its own buttons";
  EXPECT_EQ(Time::timeScale(), crawl);
}

TEST_F(BackKey, WithAMouseItFreesAndLocksTheCursorAndNeverPauses) {
  GameManager& gm = load(0, 0);
  engine.runFrames(5, kDt);
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Locked);
  pressBack();
  EXPECT_FALSE(gm.PausePanel->activeSelf());
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Confined);
  pressBack();
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Locked);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace scene_test
