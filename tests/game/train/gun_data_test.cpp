// The gun records made from the roster and the extras file: names, prices and ratings from the
// roster, mobility and ownership from the extras, bad extras falling back per field, entries past the
// roster ignored, the models being the roster's gun models; and the shipped files giving one owned,
// chosen gun 0 and the rest locked.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "flows/temp_dir.h"
#include "game/train/gun_data.h"

namespace train_test {
namespace {

using namespace game;

class GunDataTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  TempDir dir;

  // The stream is a temporary that closes at the end of its statement, so the text is fully on
  // disk before the path is handed back.
  std::string extras(const std::string& json) {
    const std::string path = dir.path() + "/gun_data.json";
    std::ofstream(path) << json;
    return path;
  }
};

TEST_F(GunDataTest, RecordsTakeTheRostersValuesAndTheExtrasWithFallbacksPerField) {
  const GunRoster roster = defaultGunRoster();
  // The expectations below index records 0 to 2, so a shorter roster has to stop the test here.
  ASSERT_GE(roster.guns.size(), 3u);
  // The second entry has one bad field among good ones and the third is not an object at all. The
  // list is longer than the guns checked, since the number of records must follow the roster and
  // not this file.
  const std::string path = extras(R"({"guns": [
      {"mobility": 90, "locked": 0, "selected": 1},
      {"mobility": 250, "locked": 0, "selected": 1},
      "not a gun",
      {}, {}, {}, {}, {}, {}, {}, {}, {"mobility": 10}]})");
  const std::vector<GunsDataAsset> records = makeGunsData(roster, path);
  ASSERT_EQ(records.size(), roster.guns.size());
  const GunStats& rifle = roster.guns[1];
  EXPECT_EQ(records[1]->Name, rifle.name);
  EXPECT_EQ(records[1]->Price, rifle.price);
  EXPECT_EQ(records[1]->Damage, rifle.ratings.Damage);
  EXPECT_EQ(records[1]->FireRate, rifle.ratings.FireRate);
  EXPECT_EQ(records[1]->Range, rifle.ratings.Range);
  // The record's Ammo comes from the rating called AmmoRate; the other ratings keep their names.
  EXPECT_EQ(records[1]->Ammo, rifle.ratings.AmmoRate);
  struct Expect {
    float mobility;
    bool locked, unlocked, selected;
  };
  // A mobility of 250 is out of range and becomes 50, while the same entry's locked and selected
  // values still count. The entry that is no object takes every default: 50, locked, not chosen.
  // Guns 0 and 1 are both chosen, so making the records does not limit the choice to one.
  const Expect expected[] = {{90, false, true, true}, {50, false, true, true}, {50, true, false, false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i]->Mobility, expected[i].mobility);
    EXPECT_EQ(records[i]->locked, expected[i].locked);
    EXPECT_EQ(records[i]->IsUnlocked, expected[i].unlocked);
    EXPECT_EQ(records[i]->Selected, expected[i].selected);
  }
}

TEST_F(GunDataTest, AMissingFileLeavesGunZeroOwnedAndChosenAndPricedGunsLocked) {
  const GunRoster roster = defaultGunRoster();
  for (const std::string& path : {dir.path() + "/absent.json", extras("{\"guns\": 3}"), extras("[]")}) {
    SCOPED_TRACE(path);
    const std::vector<GunsDataAsset> records = makeGunsData(roster, path);
    ASSERT_EQ(records.size(), roster.guns.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i]->Selected, i == 0) << i;
      // Without extras the price decides ownership: a gun that costs nothing starts owned, and a
      // priced one starts locked.
      EXPECT_EQ(records[i]->locked, roster.guns[i].price > 0) << i;
      EXPECT_EQ(records[i]->IsUnlocked, !records[i]->locked) << i;
    }
  }
}

TEST_F(GunDataTest, TheShippedRecordsCarryEachGunsOwnModel) {
  // Taken by reference because the records are shared by the whole process. The test only reads
  // them, since a change would be seen by whatever uses them later.
  const std::vector<GunsDataAsset>& records = gunsDataAssets();
  const GunRoster roster = loadGunRoster(gunRosterPath());
  ASSERT_EQ(records.size(), roster.guns.size());
  EXPECT_EQ(&records, &gunsDataAssets());  // one set of records for the whole process
  EXPECT_TRUE(records[0]->Selected && records[0]->IsUnlocked);
  for (size_t i = 1; i < records.size(); ++i) EXPECT_TRUE(records[i]->locked && !records[i]->Selected) << i;
  for (const GunsDataAsset& r : records) {
    SCOPED_TRACE(r->Name);
    EXPECT_GE(r->Mobility, 0.0f);
    EXPECT_LE(r->Mobility, 100.0f);
    // Each record has two models, one for the selection screen and one for play, and both must
    // give an object with a mesh.
    for (const engine::Prefab* model : {&r->SelectionModel, &r->GamePlayModel}) {
      ASSERT_TRUE(*model);
      engine::GameObject& copy = engine::instantiate(*model, {0, 0, 0});
      const auto* renderer = copy.getComponent<engine::MeshRenderer>();
      ASSERT_TRUE(renderer);
      EXPECT_TRUE(renderer->mesh());
      // Each copy is destroyed before the next is made, so the models do not pile up in the
      // engine.
      engine::GameObject::destroy(copy);
    }
  }
}

}  // namespace
}  // namespace train_test
