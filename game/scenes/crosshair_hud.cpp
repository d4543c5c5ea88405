#include "game/scenes/crosshair_hud.h"

#include <cmath>
#include <string>

#include "engine/ui/ui_builders.h"
#include "game/accessibility/crosshair_palette.h"
#include "game/cameras/images_effect.h"
#include "game/player/crosshair_spread.h"
#include "game/player/cue_sound.h"
#include "game/player/raycastfire.h"
#include "game/scenes/scene_ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;

constexpr int kCrosshairSortOrder = -1;  // under the HUD and its panels
const Vec4 kWhite{1.0f};
const Vec4 kHeadRed{1.0f, 0.1f, 0.05f, 1.0f};
constexpr float kDotSize = 6.0f;
constexpr float kDiamondSize = 16.0f;
const Vec4 kDiamondShade{1.0f, 1.0f, 1.0f, 0.35f};
const Vec2 kTickSize{5.0f, 18.0f};

/// An image that never takes a tap, centred on its parent at `offset`.
engine::UiImage& piece(const std::string& name, Transform& parent, Vec2 size, Vec4 colour, Vec2 offset = {0, 0},
                       float turnDegrees = 0.0f) {
  engine::UiImage& image = engine::createImage(name, parent, size, colour);
  ui::pin(image, ui::kCentre, offset, size);
  image.setRaycastTarget(false);
  if (turnDegrees != 0.0f) image.transform().setLocalEulerAngles({0.0f, 0.0f, turnDegrees});
  return image;
}

/// The bar's long axis along `direction`, in degrees about the screen's normal.
float alongDegrees(Vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f; }

/// The four edge ticks on an object of no size of its own, spaced by the spread each frame.
engine::UiImage& buildEdges(Transform& crosshair) {
  engine::UiImage& edges = piece("AimEdges", crosshair, {0, 0}, kWhite);
  auto& spread = edges.gameObject().addComponent<CrosshairSpread>();
  const Vec2 directions[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const Vec2& d : directions) {
    const float gap = CrosshairSpread::gapFor(0.0f);
    spread.ticks.push_back({piece("Tick", edges.transform(), kTickSize, kWhite, d * gap, alongDegrees(d)), d});
  }
  return edges;
}

/// Four slashes on the diagonals around the centre, hidden until a hit shows them.
GameObject& hitMarker(const std::string& name, Transform& canvas, Vec2 slash, float distance, Vec4 colour) {
  engine::RectTransform& marker = engine::createRect(name, canvas, {0, 0});
  ui::pin(marker, ui::kCentre, {0, 0}, {0, 0});
  const float d = std::sqrt(0.5f);
  const Vec2 diagonals[] = {{d, d}, {-d, d}, {d, -d}, {-d, -d}};
  for (const Vec2& dir : diagonals) piece("Slash", marker.transform(), slash, colour, dir * distance, alongDegrees(dir));
  marker.gameObject().setActive(false);
  return marker.gameObject();
}

/// The player's colour choice over the parts, now and whenever it changes.
void paintInPalette(GameObject& canvas, const CrosshairHud& hud) {
  auto& paint = canvas.addComponent<CrosshairPaint>();
  paint.aim = hud.aim;
  paint.edges = hud.edges;
  paint.ring = hud.rotate;
  paint.bodyHitMarker = hud.bodyHitMarker;
  paint.headHitMarker = hud.headHitMarker;
  paint.paint();
}

}  // namespace

CrosshairHud buildCrosshairHud(engine::Ref<GameObject> headBanner) {
  engine::Canvas& canvas = engine::createCanvas("Crosshair", kCrosshairSortOrder);
  Transform& screen = canvas.transform();
  engine::RectTransform& crosshair = engine::createRect("AIM", screen, {0, 0});
  ui::pin(crosshair, ui::kCentre, {0, 0}, {0, 0});
  CrosshairHud hud;
  hud.root = crosshair.gameObject();
  hud.rotate = piece("RotateImage", crosshair.transform(), Vec2(kDiamondSize), kDiamondShade, {0, 0}, 45.0f);
  hud.aim = piece("AimDot", crosshair.transform(), Vec2(kDotSize), kWhite);
  hud.edges = buildEdges(crosshair.transform());
  canvas.gameObject().addComponent<ImagesEffect>().AimEdges = hud.edges;  // shakes while fire is held
  hud.bodyHitMarker = hitMarker("BodyHitMarker", screen, {4, 16}, 26.0f, kWhite);
  hud.headHitMarker = hitMarker("HeadHitMarker", screen, {7, 26}, 34.0f, kHeadRed);
  for (GameObject* marker : {hud.bodyHitMarker.get(), hud.headHitMarker.get()})
    addCueSound(*marker, engine::AudioClip::load("hit_tick"), false);
  hud.headImage = headBanner;
  paintInPalette(canvas.gameObject(), hud);
  return hud;
}

void fitCrosshair(raycastfire& shots, const CrosshairHud& hud) {
  shots.AIM = hud.aim;
  shots.AimEdges = hud.edges;
  shots.RotateImage = hud.rotate;
  shots.BodyHitMarker = hud.bodyHitMarker;
  shots.HeadHitMarker = hud.headHitMarker;
  shots.HeadImage = hud.headImage;
  if (hud.edges)
    if (auto* spread = hud.edges->getComponent<CrosshairSpread>()) spread->shots = shots;
}

}  // namespace game
