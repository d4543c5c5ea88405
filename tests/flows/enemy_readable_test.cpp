// Enemies read at 30 m on every map: in a real window (an Xvfb display with Mesa's software GL when
// none is set), the Gameplay scene of each map is loaded, the player is turned to look down clear
// lines of sight, and each enemy template is stood 30 m ahead, facing the player, with its AI held
// still. Two frames are rendered, with the figure and without it; the pixels that differ inside the
// figure's screen box are its silhouette, and the pixels in a thin ring around that silhouette are
// what a player sees it against. The figure must stand out from that ring (the measure is explained
// at kLeastContrast). With BREACHLINE_SHOTS_DIR set, the frames with the figure are kept there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/gl_test_support.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "flows/app_flow.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/actors/zombie_ai.h"
#include "game/core/game_app.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/scenes/soldier_templates.h"
#include "game/scenes/zombie_template.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Vec3;

constexpr float kDistance = 30.0f;
constexpr int kSightLines = 4;  // views per map, spread round the player's start
constexpr int kRingWidth = 4;   // pixels round the silhouette that make its surroundings
constexpr int kChanged = 4;     // a channel change, out of 255, that marks a pixel as the figure's

/// CIE 1976 lightness L* (0 black .. 100 white) of an sRGB pixel: equal steps look about equally far
/// apart, so one threshold means the same on the bright day maps as on the night map.
float lightness(const uint8_t* rgb) {
  auto linear = [](uint8_t c) {
    const float s = c / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  };
  const float y = 0.2126f * linear(rgb[0]) + 0.7152f * linear(rgb[1]) + 0.0722f * linear(rgb[2]);
  return y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
}

struct Box {
  int left, top, right, bottom;  // image pixels, first row at the top, right and bottom exclusive
};

struct Reading {
  std::string what;
  int figurePixels = 0;
  float figure = 0, ring = 0;  // mean lightness
  float contrast = 0;          // mean distance of the figure's pixels from the ring's mean lightness
};

/// Marks the pixels inside `box` that changed from `without` to `with`: the figure's silhouette.
std::vector<char> silhouette(const Image& with, const Image& without, const Box& box) {
  std::vector<char> figure(static_cast<size_t>(with.width) * with.height, 0);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const size_t i = static_cast<size_t>(y) * with.width + x;
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(int{with.rgba[i * 4 + c]} - int{without.rgba[i * 4 + c]}) > kChanged) figure[i] = 1;
    }
  return figure;
}

/// The figure's pixels against the ring of other pixels up to kRingWidth away from it, in `with`.
Reading measure(const Image& with, const Image& without, const Box& box) {
  const int w = with.width, h = with.height;
  const std::vector<char> figure = silhouette(with, without, box);
  auto isFigure = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && figure[static_cast<size_t>(y) * w + x]; };
  auto nearFigure = [&](int x, int y) {
    for (int dy = -kRingWidth; dy <= kRingWidth; ++dy)
      for (int dx = -kRingWidth; dx <= kRingWidth; ++dx)
        if (isFigure(x + dx, y + dy)) return true;
    return false;
  };
  std::vector<float> inside, ring;
  for (int y = std::max(0, box.top - kRingWidth); y < std::min(h, box.bottom + kRingWidth); ++y)
    for (int x = std::max(0, box.left - kRingWidth); x < std::min(w, box.right + kRingWidth); ++x) {
      const float pixel = lightness(&with.rgba[(static_cast<size_t>(y) * w + x) * 4]);
      if (isFigure(x, y)) inside.push_back(pixel);
      else if (nearFigure(x, y)) ring.push_back(pixel);
    }
  Reading r;
  r.figurePixels = static_cast<int>(inside.size());
  if (inside.empty() || ring.empty()) return r;
  auto mean = [](const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f) / v.size(); };
  r.figure = mean(inside);
  r.ring = mean(ring);
  for (const float p : inside) r.contrast += std::abs(p - r.ring) / inside.size();
  return r;
}

/// Stands every enemy template in turn 30 m down each clear line of sight from the player, and
/// reads each figure against what is behind it; makes "StagedAll" when done.
class Stager : public engine::EngineSystem {
 public:
  Stager(engine::RenderSystem& render, std::string mapName) : render_(render), mapName_(std::move(mapName)) {
    templates_ = game::soldierTemplates();
    templates_.push_back(game::zombieTemplate());
  }

  std::vector<Reading> readings;
  std::string problem;
  size_t sightLines() const { return yaws_.size(); }
  size_t jobs() const { return yaws_.size() * templates_.size(); }

  void lateFrame(float) override {
    clearWaves();
    if (done_ || ++frame_ < kSettleFrames) return;
    if (frame_ == kSettleFrames && !prepare()) return finish();
    switch (step_) {
      case Step::Place: place(); break;
      case Step::Settle: step_ = Step::Hide; break;
      case Step::Hide: enemy_->setActive(false); break;
    }
  }

  void endFrame() override {
    if (done_ || frame_ < kSettleFrames || step_ != Step::Hide) return;
    if (enemy_->activeSelf()) {
      withFrame_ = render_.captureFrame();
      withView_ = camera_->transform().localToWorld();
    } else if (camera_->transform().localToWorld() != withView_) {
      step_ = Step::Place;  // the view moved between the two frames: take both again
    } else {
      keep();
      read();
    }
  }

 private:
  enum class Step { Place, Settle, Hide };
  static constexpr int kSettleFrames = 60;  // the player has landed on the floor

  void clearWaves() {
    for (GameObject* other : GameObject::findGameObjectsWithTag("Enemy"))
      if (other != enemy_ && other->activeSelf()) other->setActive(false);
  }

  // Holds the view still (no look input, no sway) and picks the lines of sight.
  bool prepare() {
    auto& body = game::playercontroller::instance;
    camera_ = engine::Camera::main();
    if (!body || !camera_) {
      problem = "no player or camera in the scene";
      return false;
    }
    if (auto& rotate = game::playerrotate::instance) rotate->setEnabled(false);
    if (auto* pitch = camera_->gameObject().getComponentInParent<game::camerarotate>()) pitch->setEnabled(false);
    camera_->transform().setLocalRotation(engine::kIdentity);
    player_ = &body->gameObject();
    const float startYaw = player_->transform().eulerAngles().y;
    for (int i = 0; i < 24; ++i) {
      const float yaw = startYaw + 15.0f * i;
      if (clearAlong(yaw)) yaws_.push_back(yaw);
    }
    if (yaws_.empty()) {
      problem = "no clear line of sight of 30 m from the player's start";
      return false;
    }
    // Spread the views round the start.
    std::vector<float> picked;
    for (int i = 0; i < kSightLines && i < static_cast<int>(yaws_.size()); ++i)
      picked.push_back(yaws_[i * yaws_.size() / std::min<size_t>(kSightLines, yaws_.size())]);
    yaws_ = picked;
    return true;
  }

  Vec3 direction(float yaw) const {
    const float r = glm::radians(yaw);
    return {std::sin(r), 0.0f, std::cos(r)};
  }

  // Nothing between the eye (and the knees) and a little past the figure's spot.
  bool clearAlong(float yaw) const {
    const Vec3 eye = camera_->transform().position(), dir = direction(yaw);
    const Vec3 feet = player_->transform().position();
    for (const float height : {eye.y, feet.y + 0.5f}) {
      const Vec3 from{eye.x + dir.x, height, eye.z + dir.z};
      if (engine::Physics::raycast(from, dir, kDistance + 2.0f, engine::kAllLayers, engine::QueryTriggers::Ignore))
        return false;
    }
    return true;
  }

  void place() {
    if (enemy_) GameObject::destroy(*enemy_);
    enemy_ = nullptr;
    if (job_ >= jobs()) return finish();
    const float yaw = yaws_[job_ / templates_.size()];
    const engine::Prefab& enemy = templates_[job_ % templates_.size()];
    player_->transform().setRotation(engine::eulerToQuat({0.0f, yaw, 0.0f}));
    const Vec3 eye = camera_->transform().position(), dir = direction(yaw);
    Vec3 spot{eye.x + dir.x * kDistance, eye.y, eye.z + dir.z * kDistance};
    engine::RaycastHit ground;
    if (engine::Physics::raycast(spot, {0, -1, 0}, 20.0f, ground, engine::kAllLayers, engine::QueryTriggers::Ignore))
      spot.y = ground.point.y;
    enemy_ = &engine::instantiate(enemy, spot, engine::eulerToQuat({0.0f, yaw + 180.0f, 0.0f}));
    holdStill(*enemy_);
    what_ = mapName_ + " " + enemy.name + " yaw " + std::to_string(static_cast<int>(yaw));
    box_ = screenBox(spot);
    step_ = Step::Settle;
  }

  static void holdStill(GameObject& enemy) {
    if (auto* ai = enemy.getComponent<game::EnemyAIController>()) ai->setEnabled(false);
    if (auto* ai = enemy.getComponent<game::ZombieAI>()) ai->setEnabled(false);
    if (auto* agent = enemy.getComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
  }

  // The screen box of a 1 m wide, 2.1 m tall figure standing at `feet`, with a margin.
  Box screenBox(const Vec3& feet) const {
    const Vec3 right = camera_->transform().right() * 0.6f;
    const int h = camera_->pixelHeight();
    Box b{1 << 30, 1 << 30, -1, -1};
    for (const Vec3& corner : {feet - right, feet + right, feet - right + Vec3(0, 2.1f, 0), feet + right + Vec3(0, 2.1f, 0)}) {
      const Vec3 p = camera_->worldToScreenPoint(corner);
      b.left = std::min(b.left, static_cast<int>(p.x) - 2);
      b.right = std::max(b.right, static_cast<int>(p.x) + 3);
      b.top = std::min(b.top, h - static_cast<int>(p.y) - 2);
      b.bottom = std::max(b.bottom, h - static_cast<int>(p.y) + 3);
    }
    b.left = std::max(b.left, 0);
    b.top = std::max(b.top, 0);
    b.right = std::min(b.right, camera_->pixelWidth());
    b.bottom = std::min(b.bottom, h);
    return b;
  }

  void keep() const {
    const char* dir = std::getenv("BREACHLINE_SHOTS_DIR");
    if (!dir) return;
    std::string name = what_;
    std::replace(name.begin(), name.end(), ' ', '-');
    engine::writePng(withFrame_, std::string(dir) + "/" + name + "-" + std::to_string(withFrame_.width) + "x" +
                                     std::to_string(withFrame_.height) + ".png");
  }

  void read() {
    Reading r = measure(withFrame_, render_.captureFrame(), box_);
    r.what = what_;
    readings.push_back(r);
    ++job_;
    step_ = Step::Place;
  }

  void finish() {
    done_ = true;
    GameObject::create("StagedAll");
  }

  engine::RenderSystem& render_;
  std::string mapName_;
  std::vector<engine::Prefab> templates_;
  engine::Camera* camera_ = nullptr;
  GameObject* player_ = nullptr;
  GameObject* enemy_ = nullptr;
  std::vector<float> yaws_;
  size_t job_ = 0;
  int frame_ = 0;
  bool done_ = false;
  Step step_ = Step::Place;
  Box box_{};
  Image withFrame_;
  engine::Mat4 withView_{1.0f};
  std::string what_;
};

// The measure is the mean distance, in L*, of the figure's pixels from the mean lightness of the ring
// round it: a figure of one flat tone an even 10 L* off its surroundings passes, and so does one
// whose bright bands and dark uniform sit either side of them. Lightness, not hue, is what picks out
// a figure a few dozen pixels tall (and it is what every player sees, colour-blind or not). Before
// the hi-vis bands and the zombie's pale glow, back-lit figures on the night map read 6-9 and
// vanished into the dark, and an olive uniform against the container stacks read 6-9 and blended in.
// Readings of one run vary by a point or two as the figure's edges fall on different pixels.
constexpr float kLeastContrast = 10.0f;
constexpr int kLeastPixels = 200;  // a whole figure 30 m off is some 300-450 pixels

struct Window {
  int width, height;
};

TEST(EnemyReadable, EveryEnemyStandsOutAtThirtyMetresOnEveryMapAtWideAndUltraWide) {
  if (!gltest::openTestWindow(16, 16)) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  for (const Window window : {Window{1280, 720}, Window{1680, 720}})
    for (int mode = 0; mode < game::kModeCount; ++mode) {
      const std::string map = game::kModeTitles[mode];
      SCOPED_TRACE(map + " at " + std::to_string(window.width) + "x" + std::to_string(window.height));
      TempDir dir;
      game::AppOptions o;
      o.scene = "Gameplay";
      o.userDir = dir.path();
      o.window = engine::ScreenSize{window.width, window.height};
      game::GameApp app(o);
      game::keys::ModeSelected.set(mode, app.engine().prefs());
      auto* render = app.engine().system<engine::RenderSystem>();
      ASSERT_NE(render, nullptr);
      render->setUiSource({});  // the crosshair turns red over an enemy: the scene alone is read
      app.engine().addSystem<Unhurt>();
      auto& stager = app.engine().addSystem<Stager>(*render, map);
      ASSERT_TRUE(app.setScript("wait-active StagedAll 300s\nquit\n", "readable")) << app.error();
      ASSERT_EQ(app.run(), game::kExitOk) << app.error();
      ASSERT_TRUE(stager.problem.empty()) << stager.problem;
      EXPECT_EQ(stager.sightLines(), size_t{kSightLines});
      ASSERT_EQ(stager.readings.size(), stager.jobs());
      for (const Reading& r : stager.readings) {
        std::printf("%-44s %4d px, L* %5.1f on %5.1f: contrast %5.1f\n", r.what.c_str(), r.figurePixels, r.figure, r.ring,
                    r.contrast);
        SCOPED_TRACE(r.what + ": figure L* " + std::to_string(r.figure) + ", ring L* " + std::to_string(r.ring));
        EXPECT_GT(r.figurePixels, kLeastPixels) << "the figure is hidden";
        EXPECT_GE(r.contrast, kLeastContrast);
      }
    }
}

}  // namespace
