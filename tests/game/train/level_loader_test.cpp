// LevelLoader places the layout "Level_No" picks at its spawn point before the first frame and logs
// the level's start; a level stored outside the tables uses the nearest level both tables hold.
#include "game/train/level_loader.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log_capture.h"
#include "engine/core/transform.h"
#include "objectives_fixture.h"

namespace train_test {
namespace {

// Each test fills a LevelLoader's two tables through loader(), then runs one frame, in which the
// loader wakes, places a layout and logs. The results are read back from the scene's objects, the
// recorded analytics and the captured log. Level_No has to be stored before that frame. Cases of a
// test share one engine and one recorder, so each case has to clear what the one before left
// behind.
class LevelLoaderTest : public TrainFixture {
 protected:
  /// A loader with `layouts` layouts ("Layout<i>") and `spawns` spawn points (point i at x = 10 i,
  /// turned 30 i degrees about up).
  LevelLoader& loader(int layouts, int spawns) {
    LevelLoader& l = engine.createObject("LevelLoader").addComponent<LevelLoader>();
    for (int i = 0; i < layouts; ++i) {
      const std::string name = "Layout" + std::to_string(i);
      // The factory runs later, during the frame, so it captures the name by value; a reference
      // would dangle once this loop pass ends.
      l.Levels.push_back(Prefab{name, [name]() -> GameObject& { return GameObject::create(name); }});
    }
    for (int i = 0; i < spawns; ++i) {
      Transform& point = engine.createObject("Spawn" + std::to_string(i)).transform();
      point.setPosition({10.0f * i, 1.0f, 0.0f});
      point.setRotation(spawnTurn(i));
      l.SpawnPoints.push_back(&point);
    }
    return l;
  }
  // Point 2, for example, is turned 60 degrees about y.
  static Quat spawnTurn(int i) { return glm::angleAxis(glm::radians(30.0f * i), Vec3{0, 1, 0}); }
  // Counts by name prefix: "LevelLoader" and "Spawn0" don't start with "Layout", so the helpers'
  // own objects stay out of the count.
  int layoutsPlaced() const {
    int placed = 0;
    for (GameObject* o : const_cast<Engine&>(engine).objects()) placed += o->name().starts_with("Layout");
    return placed;
  }
};

TEST_F(LevelLoaderTest, PlacesTheChosenLayoutAtItsSpawnPointAndLogsTheStart) {
  struct Case {
    const char* what;
    std::optional<int> levelNo;
    int layouts, spawns;
    int placed;  // the level placed
  };
  const Case cases[] = {
      {"absent", std::nullopt, 3, 3, 0},
      {"level 2", 2, 3, 3, 2},
      {"stored past the tables", 12, 3, 3, 2},
      {"stored negative", -3, 3, 3, 0},
      {"a layout without its spawn point", 2, 3, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh store for each case, because storeLevel writes nothing for an absent level and the
    // previous case's number would remain.
    engine.setPrefs(makeMemoryPreferenceStore());
    recorded->events.clear();
    storeLevel(c.levelNo);
    loader(c.layouts, c.spawns);
    engine.runFrame(kFrame);
    GameObject* layout = GameObject::find("Layout" + std::to_string(c.placed));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layoutsPlaced(), 1);
    EXPECT_NEAR(glm::distance(layout->transform().position(), Vec3(10.0f * c.placed, 1.0f, 0.0f)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(layout->transform().rotation(), spawnTurn(c.placed))), 1.0f, 1e-4f);
    ASSERT_EQ(recorded->events.size(), 1u);
    EXPECT_EQ(recorded->events[0].name, "GamePlay");
    ASSERT_EQ(recorded->events[0].params.size(), 1u);
    EXPECT_EQ(recorded->events[0].params[0].first, "level Start");
    EXPECT_EQ(recorded->events[0].params[0].second, AnalyticsValue{c.placed});
    // Removes this layout so the next case counts just its own. Earlier loaders stay in the
    // engine, so a count of 1 also shows they don't place again.
    GameObject::destroy(*layout);
    engine.runFrame(kFrame);
  }
}

TEST_F(LevelLoaderTest, NoLayoutsOrAnEmptySpawnPointPlaceNothing) {
  struct Case {
    const char* what;
    int layouts, spawns;
    const char* warning;
  };
  const Case cases[] = {
      {"no layouts", 0, 2, "has no entries"},
      {"no spawn points", 2, 0, "has no entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    loader(c.layouts, c.spawns);
    engine.runFrame(kFrame);
    EXPECT_EQ(layoutsPlaced(), 0);
    EXPECT_TRUE(recorded->events.empty());
    EXPECT_TRUE(log.contains(c.warning)) << log.text();
  }
  LogCapture log;
  // Both tables have an entry here, but the point itself is emptied before the loader wakes, which
  // leads to a different warning from an empty table.
  loader(1, 1).SpawnPoints[0] = Ref<Transform>{};
  engine.runFrame(kFrame);
  EXPECT_EQ(layoutsPlaced(), 0);
  EXPECT_TRUE(log.contains("no layout or no spawn point")) << log.text();
}

}  // namespace
}  // namespace train_test
