/*
 * Builds the player's object tree from boxes and computed textures. buildPlayerStandIn makes the
 * root first, hangs the eye under it, then passes the eye's transform to buildViewModel, so the
 * arms and the gun move with the view. The arm material exists before the meshes and goes both to
 * the arm renderer and to the caller, and through that shared pointer a later texture change
 * reaches the arms.
 */
#include "game/scenes/player_stand_in.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/playercontroller.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.4f;
constexpr float kEyeHeight = 1.62f;
constexpr int kSkinSize = 64;

/// A three-colour blotch pattern; `seed` shifts the blotches so each skin differs.
std::shared_ptr<const engine::Image> camouflage(const Vec3& base, const Vec3& mid, const Vec3& dark, float seed) {
  auto img = engine::Image::make(kSkinSize, kSkinSize);
  for (int y = 0; y < kSkinSize; ++y)
    for (int x = 0; x < kSkinSize; ++x) {
      // Both angles cover one full turn across the picture and enter the waves below only in whole
      // multiples, so the pattern tiles without a seam.
      const float u = 6.2831853f * static_cast<float>(x) / kSkinSize, v = 6.2831853f * static_cast<float>(y) / kSkinSize;
      const float n = std::sin(u * 2 + seed) * std::cos(v * 3 - seed) + 0.6f * std::sin(u * 5 + v * 2 + 2 * seed) +
                      0.4f * std::cos(v * 7 - u * 3 + seed);
      // The three amplitudes keep n within -2 to 2. At texel (0, 0) with seed 0 only the last wave
      // counts, giving 0.4, which is above -0.2 but not above 0.55 and so takes mid.
      const Vec3& c = n > 0.55f ? dark : n > -0.2f ? mid : base;
      uint8_t* px = &img->rgba[(static_cast<size_t>(y) * kSkinSize + x) * 4];
      // Rounds to the nearest step, so 0.42 gives 107.1 and is stored as 107; components must stay
      // within 0 to 1 to fit a byte.
      for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
      px[3] = 255;
    }
  return img;
}

std::vector<std::shared_ptr<const engine::Image>> armSkins() {
  return {camouflage({0.42f, 0.45f, 0.3f}, {0.3f, 0.34f, 0.2f}, {0.18f, 0.16f, 0.12f}, 0.0f),     // woodland
          camouflage({0.76f, 0.66f, 0.48f}, {0.62f, 0.5f, 0.34f}, {0.45f, 0.36f, 0.26f}, 1.3f),   // desert
          camouflage({0.6f, 0.62f, 0.65f}, {0.4f, 0.42f, 0.46f}, {0.2f, 0.21f, 0.24f}, 2.1f),     // urban
          camouflage({0.16f, 0.18f, 0.22f}, {0.1f, 0.11f, 0.14f}, {0.05f, 0.05f, 0.07f}, 3.7f)};  // night
}

void buildViewModel(engine::Transform& camera, const std::shared_ptr<engine::Material>& arms) {
  // Held low on the right, as a rifle is carried: the right hand on the grip, the left under the
  // barrel, both forearms reaching in from the bottom of the view.
  const Vec4 sleeve{1, 1, 1, 1}, glove{0.22f, 0.2f, 0.18f, 1};
  engine::MeshBuilder armMesh;
  armMesh.box({0.27f, -0.34f, 0.4f}, {0.08f, 0.08f, 0.36f}, sleeve, engine::eulerToQuat({-15, -12, 0}))
      .box({0.2f, -0.275f, 0.57f}, {0.065f, 0.075f, 0.075f}, glove)
      .box({0.06f, -0.34f, 0.66f}, {0.08f, 0.08f, 0.46f}, sleeve, engine::eulerToQuat({-10, 30, 0}))
      .box({0.19f, -0.265f, 0.88f}, {0.065f, 0.055f, 0.085f}, glove);
  GameObject& armsObject = GameObject::create("Arms", &camera);
  armsObject.addComponent<engine::MeshRenderer>(armMesh.build(), arms);

  const Vec4 metal{0.14f, 0.15f, 0.17f, 1};
  engine::MeshBuilder gunMesh;
  gunMesh.box({0.2f, -0.22f, 0.7f}, {0.05f, 0.07f, 0.45f}, metal)
      .box({0.2f, -0.205f, 1.07f}, {0.022f, 0.022f, 0.3f}, metal)
      .box({0.2f, -0.3f, 0.74f}, {0.04f, 0.11f, 0.06f}, metal)
      .box({0.2f, -0.17f, 0.64f}, {0.03f, 0.035f, 0.12f}, metal);
  GameObject& gun = GameObject::create("ViewGun", &camera);
  // The gun gets a material of its own, so changing the arm skin leaves it alone.
  gun.addComponent<engine::MeshRenderer>(gunMesh.build(), engine::Material::make(Vec4(1.0f)));
}

}  // namespace

PlayerStandIn buildPlayerStandIn() {
  PlayerStandIn out;
  GameObject& player = GameObject::create("Player");
  player.setTag("Player");
  player.setActive(false);  // the level controller shows it once it stands on its start
  auto& body = player.addComponent<engine::CharacterController>();
  body.height = kHeight;
  body.radius = kRadius;
  // Half the height, 0.9, lifts the capsule to span 0 to 1.8 above the root, which puts the root's
  // origin at the feet.
  body.center = {0.0f, kHeight / 2, 0.0f};
  player.addComponent<playercontroller>();

  GameObject& eye = GameObject::create("Main Camera", &player.transform());
  eye.setTag("MainCamera");
  eye.transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
  auto& camera = eye.addComponent<engine::Camera>();
  camera.setClipPlanes(0.05f, 400.0f);
  eye.addComponent<engine::AudioListener>();

  out.arms = engine::Material::make(Vec4(1.0f));
  out.skins = armSkins();
  // The arms start with the first skin; front() needs the list to hold at least one.
  out.arms->texture = out.skins.front();
  buildViewModel(eye.transform(), out.arms);
  out.root = player.transform();
  return out;
}

}  // namespace game
