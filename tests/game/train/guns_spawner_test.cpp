// The gun spawner of a train mission: the chosen gun's gameplay model at the spawner's pose when its
// record is marked chosen, nothing for an unchosen record, an index outside the records (a stale or
// damaged current gun) or a record without a model.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/train/guns_spawner.h"

namespace train_test {
namespace {

using namespace engine;
using namespace game;

class GunsSpawnerTest : public ::testing::Test {
 protected:
  Engine engine;

  static GunsDataAsset record(const std::string& name, bool selected, bool withModel = true) {
    auto r = std::make_shared<GunsData>();
    r->Name = name;
    r->Selected = selected;
    if (withModel) r->GamePlayModel = Prefab{name, [name]() -> GameObject& { return GameObject::create(name); }};
    return r;
  }
};

TEST_F(GunsSpawnerTest, SpawnsTheChosenGunsModelAtItsPoseOnlyWhenItsRecordIsChosen) {
  struct Case {
    const char* what;
    int current;
    const char* spawned;  // null: nothing
  };
  const Case cases[] = {
      {"the chosen gun", 1, "Rifle"},         {"a gun not marked chosen", 0, nullptr},
      {"a record without a model", 2, nullptr}, {"past the records", 3, nullptr},
      {"negative", -1, nullptr},
  };
  const Vec3 at{4, 1, -2};
  const Quat turn = glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = GameObject::create("GunsSpawner");
    o.setActive(false);
    o.transform().setPosition(at);
    o.transform().setRotation(turn);
    GunsSpawner& s = o.addComponent<GunsSpawner>();
    s.gunsData = {record("Pistol", false), record("Rifle", true), record("Empty", true, false)};
    s.currentGun = [&c] { return c.current; };
    o.setActive(true);
    engine.runFrame(1.0f / 60.0f);
    ASSERT_EQ(static_cast<bool>(s.spawned), c.spawned != nullptr);
    if (c.spawned) {
      EXPECT_EQ(s.spawned->name(), c.spawned);
      const Vec3 p = s.spawned->transform().position();
      EXPECT_NEAR(glm::distance(p, at), 0.0f, 1e-4f);
      EXPECT_NEAR(std::abs(glm::dot(s.spawned->transform().rotation(), turn)), 1.0f, 1e-4f);
      GameObject::destroy(*s.spawned);
    }
    GameObject::destroy(o);
    engine.runFrame(1.0f / 60.0f);
  }
}

TEST_F(GunsSpawnerTest, WithoutAGunScreenTheFirstRecordDecides) {
  GunsSpawner& s = GameObject::create("GunsSpawner").addComponent<GunsSpawner>();
  s.gunsData = {record("Pistol", true)};
  engine.runFrame(1.0f / 60.0f);
  ASSERT_TRUE(s.spawned);
  EXPECT_EQ(s.spawned->name(), "Pistol");
}

}  // namespace
}  // namespace train_test
