// The gun a level starts with: the real "Gameplay" scene carries the saved "SelectedGun" only when
// it is owned; a locked one (left on show in the shop) falls back to gun 0, and the saved selection
// keeps what the shop wrote.
#include "game/player/weaponselector.h"
#include "game/scenes/scene_fixture.h"

namespace scene_test {
namespace {

class GunAtLevelStart : public GameplaySceneFixture {};

TEST_F(GunAtLevelStart, OnlyAnOwnedSelectedGunIsCarriedIntoTheLevel) {
  struct Case {
    const char* name;
    int selected;
    int unlockedValue;  // stored under "GunUnlocked" + selected; -1 stores nothing
    int carried;
  };
  for (const Case c : {Case{"owned", 3, 1, 3}, Case{"locked", 3, 0, 0}, Case{"never bought", 5, -1, 0},
                       Case{"not a true owned mark", 4, 2, 0}, Case{"gun 0 needs no mark", 0, -1, 0}}) {
    SCOPED_TRACE(c.name);
    keys::SelectedGun.set(c.selected);
    if (c.unlockedValue >= 0) keys::GunUnlocked.set(c.selected, c.unlockedValue);
    load(0, 0);
    runSeconds(1.0f);
    auto* inventory = GameObject::findWithTag("Player")->getComponent<weaponselector>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->currentWeapon(), c.carried);
    EXPECT_EQ(keys::SelectedGun.get(), c.selected) << "the saved selection is left as the shop wrote it";
  }
}

}  // namespace
}  // namespace scene_test
