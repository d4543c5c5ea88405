/*
 * Creates the menu stage's camera, props and ground as separate scene objects, the ground being
 * one more prop with a mesh built on the spot.
 */
#include "game/scenes/menu_stage.h"

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace game {

engine::GameObject& buildMenuCamera() {
  engine::GameObject& camera = engine::GameObject::create("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setLocalPosition(kMenuCameraEye);
  camera.addComponent<engine::Camera>().setFieldOfView(55.0f);
  camera.addComponent<engine::AudioListener>();
  return camera;
}

engine::GameObject& placeProp(const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Vec3 at, float yaw) {
  engine::GameObject& o = engine::GameObject::create(name);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
  // Plain white leaves the colours to the mesh, which is how the ground's colour reaches the
  // screen.
  o.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::make({1, 1, 1, 1}));
  return o;
}

void placeGround(engine::Vec4 colour) {
  engine::MeshBuilder ground;
  // Centred 10 m ahead and 60 m deep, it runs from z = -20 to z = 40.
  ground.plane({0, 0, 10}, {60, 60}, colour);
  placeProp("Ground", ground.build(), {0, 0, 0}, 0);
}

}  // namespace game
