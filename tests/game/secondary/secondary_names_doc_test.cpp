// docs/secondary-screens.md against the scene: every name it lists exists (the tappable ones take
// taps), and every button of the scene is listed.
#include <set>
#include <string>

#include "engine/ui/selectable.h"
#include "secondary_fixture.h"
#include "support/names_doc.h"

namespace secondary_test {
namespace {

// Compares the document with the scene in both directions, so renaming, adding or removing a
// button without updating the document fails here. Listed names are looked up among the engine's
// objects, then the scene's selectable objects are looked up among the listed names.
TEST_F(SecondaryFixture, TheDocListsEveryButtonAndReadableName) {
  open();
  auto find = [this](const std::string& path) -> GameObject* {
    for (GameObject* o : engine.objects()) {
      if (o->name() != test_support::ownName(path)) continue;
      // For "ExitPanel/Window/YesButton" this leaves "ExitPanel/Window/", whose end is compared
      // with the direct parent's name. A bare name leaves nothing, and the first object so named
      // is taken.
      const std::string parentPath = path.substr(0, path.size() - o->name().size());
      if (parentPath.empty()) return o;
      Transform* t = o->transform().parent();
      if (t && parentPath.ends_with(std::string(t->gameObject().name()) + "/")) return o;
    }
    return nullptr;
  };
  const auto tappables = test_support::documentedNames("secondary-screens.md", "Secondary screens: what can be tapped");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(tappables.empty());
  std::set<std::string> listed;
  for (const std::string& n : tappables) {
    GameObject* o = find(n);
    ASSERT_NE(o, nullptr) << n << " is listed but not in the scene";
    EXPECT_NE(o->getComponent<Selectable>(), nullptr) << n << " is listed as tappable";
    listed.insert(test_support::ownName(n));
  }
  for (GameObject* o : engine.objects()) {
    // Objects kept across scene loads, such as the fixture's advert object, do not belong to this
    // scene.
    if (o->sceneHandle() != SceneManager::kKeptSceneHandle && o->getComponent<Selectable>()) {
      EXPECT_TRUE(listed.count(o->name())) << o->name() << " is not listed";
    }
  }
  for (const std::string& n : test_support::documentedNames("secondary-screens.md", "Secondary screens: what can be read"))
    EXPECT_NE(find(n), nullptr) << n;
}

}  // namespace
}  // namespace secondary_test
