// What the splash's privacy panel buttons do: READ POLICY opens the configured address, ACCEPT
// goes on to the main menu; and the build indices the scene flow relies on.
#include <utility>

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

TEST_F(StartScenes, TheBuildIndicesOthersRelyOnAndModeNoLoadsOnlyAScene) {
  const struct {
    int index;
    const char* scene;
  } order[] = {{0, "Boot"}, {1, "MainMenu"}, {2, "Gameplay"}, {4, "TrainMission"}, {8, ""}};
  for (const auto& o : order) EXPECT_EQ(engine.scenes().nameOf(o.index), o.scene) << "build index " << o.index;

  // The secondary loading screen loads the scene of "Mode_no": the train mission's 4, and a damaged
  // number with no scene is refused.
  for (const auto& [modeNo, loaded] : {std::pair{4, "TrainMission"}, std::pair{8, "Splash"}}) {
    SCOPED_TRACE(modeNo);
    open("Splash");
    keys::Mode_no.set(modeNo);
    Loading& loading = GameObject::create("Loading").addComponent<Loading>();
    loading.scen_index = 1;
    loading.setEnabled(false);  // placed without its start-up load
    loading.StartLoadin();
    loading.LoadScene();
    runSeconds(0.5f);
    EXPECT_EQ(engine.scenes().active().name, loaded);
    EXPECT_FALSE(engine.scenes().loading());
  }
}

}  // namespace
}  // namespace scene_test
