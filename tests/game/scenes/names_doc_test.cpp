// docs/gameplay-names.md against the scenes: every name it lists exists, every listed tappable name
// takes taps, and every button, toggle and touch control of the scene is listed.
#include <set>

#include "engine/input/touch/touch_control.h"
#include "engine/ui/selectable.h"
#include "scene_fixture.h"
#include "support/names_doc.h"

namespace scene_test {
namespace {

// Either component is enough, but it must sit on the object itself; one on a parent or child does
// not count.
bool tappable(const GameObject& o) {
  return o.getComponent<Selectable>() != nullptr || o.getComponent<TouchControl>() != nullptr;
}

/// The names listed under `heading` of `doc`.
std::vector<std::string> namesUnder(const std::string& heading, const std::string& doc = "gameplay-names.md") {
  return test_support::documentedNames(doc, heading);
}

class NamesDoc : public GameplaySceneFixture {
 protected:
  /// Names of every tappable object of the loaded scene.
  std::set<std::string> tappablesInScene() {
    std::set<std::string> out;
    // Objects kept across scene loads are left out, as they belong to no single scene and would
    // turn up in the list of each one.
    for (GameObject* o : engine.objects())
      if (o->sceneHandle() != SceneManager::kKeptSceneHandle && tappable(*o)) out.insert(o->name());
    return out;
  }
  // Checks both directions: each listed name exists and takes taps, then each tappable object is
  // listed. A missing name ends only this helper, skipping the second check, while the calling
  // test goes on.
  void expectListedExactly(const std::vector<std::string>& listed) {
    for (const std::string& n : listed) {
      GameObject* o = find(n);
      ASSERT_NE(o, nullptr) << n << " is listed but not in the scene";
      EXPECT_TRUE(tappable(*o)) << n << " is listed as tappable";
    }
    // Compared as sets of names, so several objects sharing a name need just one entry.
    const std::set<std::string> documented(listed.begin(), listed.end());
    for (const std::string& n : tappablesInScene()) EXPECT_TRUE(documented.count(n)) << n << " is not listed";
  }
};

TEST_F(NamesDoc, GameplayListsEveryTappableAndReadableObject) {
  load(0, 1);
  const std::vector<std::string> tappables = namesUnder("Gameplay: what can be tapped");
  EXPECT_GE(tappables.size(), 20u);
  expectListedExactly(tappables);
  for (const std::string& n : namesUnder("Gameplay: what can be read")) EXPECT_NE(find(n), nullptr) << n;
}

TEST_F(NamesDoc, TheStartUpScenesListWhatCanBeTappedAndRead) {
  // Collects names over all three scenes, because the document has one shared list and a name need
  // only appear in one of them.
  std::set<std::string> found;
  for (const char* scene : {"Boot", "StartGame", "Splash"}) {
    engine.scenes().load(scene);
    engine.runFrame(kDt);
    // Wrapped in std::string to compare the text; two char pointers would compare addresses.
    if (std::string(scene) == "Splash") {
      expectListedExactly(namesUnder("Splash: what can be tapped", "start-up.md"));
    } else {
      EXPECT_TRUE(tappablesInScene().empty()) << scene << " takes no taps";
    }
    // Looked up inside the loop, while this scene is still the loaded one.
    for (const std::string& n : namesUnder("Start-up scenes: what can be read", "start-up.md"))
      if (find(n)) found.insert(n);
  }
  for (const std::string& n : namesUnder("Start-up scenes: what can be read", "start-up.md"))
    EXPECT_TRUE(found.count(n)) << n << " is listed but in no start-up scene";
}

}  // namespace
}  // namespace scene_test
