// docs/gameplay-names.md against the scenes: every name it lists exists, every listed tappable name
// takes taps, and every button, toggle and touch control of the scene is listed.
#include <fstream>
#include <set>
#include <sstream>

#include "engine/input/touch/touch_control.h"
#include "engine/ui/selectable.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

/// The backticked names in the first column of the table under `heading`.
std::vector<std::string> namesUnder(const std::string& heading) {
  std::ifstream in(std::string(BREACHLINE_DATA_DIR) + "/../docs/gameplay-names.md");
  std::string line;
  bool inSection = false;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## " + heading;
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::string firstColumn = line.substr(1, line.find('|', 1) - 1);
    for (size_t open = firstColumn.find('`'); open != std::string::npos;) {
      const size_t close = firstColumn.find('`', open + 1);
      if (close == std::string::npos) break;
      names.push_back(firstColumn.substr(open + 1, close - open - 1));
      open = firstColumn.find('`', close + 1);
    }
  }
  return names;
}

bool tappable(const GameObject& o) {
  return o.getComponent<Selectable>() != nullptr || o.getComponent<TouchControl>() != nullptr;
}

class NamesDoc : public GameplaySceneFixture {
 protected:
  /// Names of every tappable object of the loaded scene.
  std::set<std::string> tappablesInScene() {
    std::set<std::string> out;
    for (GameObject* o : engine.objects())
      if (o->sceneHandle() != SceneManager::kKeptSceneHandle && tappable(*o)) out.insert(o->name());
    return out;
  }
  void expectListedExactly(const std::vector<std::string>& listed) {
    for (const std::string& n : listed) {
      GameObject* o = find(n);
      ASSERT_NE(o, nullptr) << n << " is listed but not in the scene";
      EXPECT_TRUE(tappable(*o)) << n << " is listed as tappable";
    }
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

}  // namespace
}  // namespace scene_test
