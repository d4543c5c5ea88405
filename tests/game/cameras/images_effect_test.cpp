// ImagesEffect: the crosshair edges shake on their y scale only while "Fire1" is held, and settle
// back on their own scale once it is let go; the gameplay crosshair carries one on its edges.
#include "cameras_fixture.h"
#include "engine/ui/ui_builders.h"
#include "game/cameras/images_effect.h"
#include "game/scenes/crosshair_hud.h"

namespace cameras_test {
namespace {

class ImagesEffectTest : public CamerasTest {
 protected:
  /// Holds or lets go of "Fire1" for `n` frames and tells whether the edges' scale left `rest`.
  bool shookWhile(bool held, Transform& edges, Vec3 rest, int n) {
    input.injectButton("Fire1", held);
    bool moved = false;
    for (int i = 0; i < n; ++i) {
      frame();
      const Vec3 s = edges.localScale();
      EXPECT_EQ(s.x, rest.x);
      EXPECT_EQ(s.z, rest.z);
      moved = moved || s.y != rest.y;
    }
    return moved;
  }
};

TEST_F(ImagesEffectTest, ShakesTheEdgesOnlyWhileFireIsHeldAndSettlesBack) {
  Canvas& canvas = createCanvas("Crosshair");
  UiImage& edges = createImage("AimEdges", canvas.transform(), {0, 0}, Vec4(1.0f));
  const Vec3 rest{1.5f, 0.8f, 1.0f};
  edges.transform().setLocalScale(rest);
  canvas.gameObject().addComponent<ImagesEffect>().AimEdges = edges;

  EXPECT_FALSE(shookWhile(false, edges.transform(), rest, 20));
  EXPECT_TRUE(shookWhile(true, edges.transform(), rest, 30));
  shookWhile(false, edges.transform(), rest, 12);  // a little over one shake's 0.1 s
  EXPECT_EQ(edges.transform().localScale(), rest) << "back on its own scale, not drifted";
}

TEST_F(ImagesEffectTest, TheGameplayCrosshairShakesWhileFireIsHeld) {
  const CrosshairHud hud = buildCrosshairHud();
  ASSERT_TRUE(hud.edges);
  Transform& edges = hud.edges->transform();
  const Vec3 rest = edges.localScale();
  EXPECT_TRUE(shookWhile(true, edges, rest, 10));
  shookWhile(false, edges, rest, 12);
  EXPECT_EQ(edges.localScale(), rest);
}

}  // namespace
}  // namespace cameras_test
