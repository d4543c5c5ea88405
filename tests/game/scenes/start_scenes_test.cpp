// What the splash's privacy panel buttons do: READ POLICY opens the configured address, ACCEPT
// goes on to the main menu.
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "game/core/app_paths.h"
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

}  // namespace
}  // namespace scene_test
