// What the splash's privacy panel buttons do: READ POLICY opens the configured address, ACCEPT
// goes on to the main menu; and the build indices the scene flow relies on.
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "game/core/app_paths.h"
#include "game/core/loading_screens.h"
#include "game/services/link_settings.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

class StartScenes : public GameplaySceneFixture {
 protected:
  void open(const std::string& scene) {
    engine.scenes().load(scene);
    engine.runFrame(kDt);
  }
};

TEST_F(StartScenes, ReadPolicyOpensTheConfiguredAddressAndAcceptGoesOnToTheMenu) {
  Platform& platform = engine.addSystem<Platform>();
  open("Splash");
  const std::string address = loadLinkSettings(appPaths().dataDir).links.privacyPolicy;
  find<Button>("PrivacyPolicyBtn")->press();
  EXPECT_EQ(platform.lastOpenedURL(), address);
  EXPECT_TRUE(find("PrivacypolicyPanel")->activeInHierarchy()) << "reading is not accepting";
  EXPECT_FALSE(keys::PrivacyChecked.has());

  find<Button>("PrivacyAcceptBtn")->press();
  EXPECT_EQ(keys::PrivacyChecked.get(), 1);
  EXPECT_FALSE(find("PrivacypolicyPanel")->activeInHierarchy());
  EXPECT_TRUE(find("LoadingScreen")->activeInHierarchy());
  runSeconds(7.1f);
  EXPECT_EQ(engine.scenes().active().name, "MainMenu");
}

TEST_F(StartScenes, TheBuildIndicesOthersRelyOnAndTheFreeOneRefusesItsLoad) {
  const struct {
    int index;
    const char* scene;
  } order[] = {{0, "Boot"}, {1, "MainMenu"}, {2, "Gameplay"}, {4, ""}};
  for (const auto& o : order) EXPECT_EQ(engine.scenes().nameOf(o.index), o.scene) << "build index " << o.index;

  // The train mission's "Mode_no" = 4 has no scene yet: the secondary loading screen's load is refused.
  open("Splash");
  keys::Mode_no.set(4);
  Loading& loading = GameObject::create("Loading").addComponent<Loading>();
  loading.scen_index = 1;
  loading.setEnabled(false);  // placed without its start-up load
  loading.StartLoadin();
  loading.LoadScene();
  runSeconds(0.5f);
  EXPECT_EQ(engine.scenes().active().name, "Splash");
  EXPECT_FALSE(engine.scenes().loading());
}

}  // namespace
}  // namespace scene_test
