// docs/train-missions.md against the "TrainMission" scene: every name it lists exists (the tappable
// ones take taps), and every button of the scene is listed.
#include <set>
#include <string>

#include "engine/ui/selectable.h"
#include "scene_fixture.h"
#include "support/names_doc.h"

namespace scene_test {
namespace {

TEST_F(GameplaySceneFixture, TheTrainMissionsDocListsEveryButtonAndReadableName) {
  engine.scenes().load("TrainMission");
  runSeconds(0.1f);
  // Gives the first object of that name, or null. The cast on the last return is needed because
  // both returns of the lambda must have the same type.
  auto exists = [this](const std::string& name) {
    for (GameObject* o : engine.objects())
      if (o->name() == name) return o;
    return static_cast<GameObject*>(nullptr);
  };
  const auto tappables = test_support::documentedNames("train-missions.md", "Train missions: what can be tapped");
  // With an empty list the loop over the tappable names would check nothing and still pass.
  ASSERT_FALSE(tappables.empty());
  std::set<std::string> listed(tappables.begin(), tappables.end());
  for (const std::string& n : tappables) {
    GameObject* o = exists(n);
    ASSERT_NE(o, nullptr) << n << " is listed but not in the scene";
    EXPECT_NE(o->getComponent<Selectable>(), nullptr) << n << " is listed as tappable";
  }
  for (GameObject* o : engine.objects()) {
    // The reverse check, from the scene to the doc. Objects under the kept-scene handle are left
    // out, since they outlive scene loads and are not the train mission's own.
    if (o->sceneHandle() != SceneManager::kKeptSceneHandle && o->getComponent<Selectable>()) {
      EXPECT_TRUE(listed.count(o->name())) << o->name() << " is not listed";
    }
  }
  // Readable names only have to exist; unlike the tappable ones they need no Selectable.
  for (const std::string& n : test_support::documentedNames("train-missions.md", "Train missions: what can be read"))
    EXPECT_NE(exists(n), nullptr) << n;
}

}  // namespace
}  // namespace scene_test
