// Enemy waves: sizes, the spawn band, templates by mode, and the set-up that places the player.
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

class WavesTest : public GameplayFixture {
 protected:
  /// Plays the level by killing every wave as it arrives; returns the size of each wave.
  std::vector<int> playWaves() {
    std::vector<int> waves;
    // The cap of 20 rounds ends the loop when a level never completes, so the test fails on the
    // wave sizes instead of hanging.
    for (int guard = 0; guard < 20 && !gm->levelCompleted(); ++guard) {
      runSeconds(2.1f);
      auto alive = enemies();
      if (alive.empty()) continue;
      waves.push_back(static_cast<int>(alive.size()));
      for (auto* e : alive) e->DamageMain(1000.0f);
      // One more frame lets the deaths take effect before levelCompleted() is asked again.
      engine.runFrame(kDt);
    }
    return waves;
  }
};

TEST_F(WavesTest, WaveSizesFollowTheEnemyCount) {
  // Levels of more than 7 enemies come in waves of 4, smaller ones in waves of 3; the last wave is
  // what is left.
  const std::pair<int, std::vector<int>> cases[] = {{10, {4, 4, 2}}, {8, {4, 4}}, {7, {3, 3, 1}}, {3, {3}}};
  for (const auto& [count, want] : cases) {
    // All 30 levels get the same count, so the result doesn't depend on which level is saved.
    tables.enemies = std::vector<int>(30, count);
    build();
    EXPECT_EQ(gm->waveLength(), count > 7 ? 4 : 3);
    EXPECT_EQ(playWaves(), want) << count << " enemies";
    EXPECT_EQ(gm->spawned(), count);
  }
}

TEST_F(WavesTest, TheBandExcludesItsBoundsAndMissingPointsFallBackToTheOrigin) {
  // 19.5 and 60 sit exactly on the bounds and 5 lies below them, so 30 alone qualifies. Three
  // points are requested, which leaves two to come back as the origin.
  spawnDistances = {19.5f, 60.0f, 30.0f, 5.0f};
  build();
  gm->Player->setPosition({0, 0, 0});
  auto points = SpawnPointsGetter::instance->GetPoints(3, 19.5f, 60.0f);
  Vec3 player = gm->Player->position();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(glm::distance(points[0], player), 30.0f, 1e-3);
  EXPECT_EQ(points[1], Vec3(0.0f));
  EXPECT_EQ(points[2], Vec3(0.0f));
}

TEST_F(WavesTest, ModeZeroSpawnsSoldiersOtherModesTheOtherTemplateTurnedLikeASoldier) {
  for (int mode : {0, 2}) {
    keys::ModeSelected.set(mode);
    build();
    runSeconds(2.1f);
    auto alive = enemies();
    ASSERT_FALSE(alive.empty());
    for (auto* e : alive) {
      const std::string& name = e->gameObject().name();
      float yaw = e->transform().eulerAngles().y;
      // The expected yaws are crossed: mode 0 enemies face 90 degrees and the others 45, each
      // taking the rotation of the template it was not made from.
      if (mode == 0) {
        EXPECT_NE(name, "Zombie");
        EXPECT_NEAR(yaw, 90.0f, 1e-2) << "soldiers take the other template's rotation";
      } else {
        EXPECT_EQ(name, "Zombie");
        EXPECT_NEAR(yaw, 45.0f, 1e-2);
      }
    }
  }
}

TEST_F(WavesTest, SetUpPlacesThePlayerAndSwitchesOnTheModesMapAndGroup) {
  for (int mode : {0, 3}) {
    keys::ModeSelected.set(mode);
    build();
    EXPECT_TRUE(gm->Maps[mode]->activeSelf());
    // The modulo wraps to another valid map: mode 0 checks map 1 and mode 3 checks map 0.
    EXPECT_FALSE(gm->Maps[(mode + 1) % 4]->activeSelf());
    EXPECT_TRUE(gm->ModesEnemySpawnObjects[mode]->activeSelf());
    EXPECT_TRUE(gm->Player->gameObject().activeSelf());
    Vec3 p = gm->Player->position();
    if (mode == 3) EXPECT_EQ(p, Vec3(-50, 0, -50));
    else EXPECT_LT(p.x, 5.0f) << "one of the first five starts";
    EXPECT_EQ(gm->modeTxt->text(), mode == 0 ? "SHIPYARD" : "BLACK OPS");
    EXPECT_EQ(keys::AutoShoot.get(), 1);
  }
}

TEST_F(WavesTest, SavedIndicesOutsideTheTablesAreClampedNotReadPastTheEnd) {
  keys::ModeSelected.set(9);
  keys::LevelNo.set(99);
  build();
  // Mode 9 clamps to 3 and level 99 to 29; the label counts from one, hence "30".
  EXPECT_EQ(gm->modeIndex(), 3);
  EXPECT_EQ(gm->levelIndex(), 29);
  EXPECT_EQ(gm->lvlTxt->text(), "30");
  runSeconds(2.1f);
  EXPECT_FALSE(enemies().empty());
}

}  // namespace
}  // namespace gameplay_test
