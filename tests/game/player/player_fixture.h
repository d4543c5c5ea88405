// A small physics scene with the player built as the gameplay scene builds it (capsule,
// playercontroller, playerrotate, the pitch object with camerarotate and the main camera under it)
// and Input that tests drive by injection. Regeneration is off unless a test turns it on, so hit
// points change only by what the test does.
#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics_fixture.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"

namespace player_test {

using namespace engine;
using namespace game;
using physics_test::kDt;

/// Any receiver of the damage message: notes every amount it hears.
struct DamageLog : Component {
  std::vector<float> amounts;
  void Damage(float amount) { amounts.push_back(amount); }
  const MessageTable* messageTable() const override {
    static const MessageTable table = MessageTable::inherit(Component::messageTable()).on("Damage", &DamageLog::Damage);
    return &table;
  }
};

class PlayerTest : public physics_test::PhysicsTest {
 protected:
  Input& input = engine.addSystem<Input>();
  playercontroller* body = nullptr;
  CharacterController* capsule = nullptr;
  camerarotate* pitch = nullptr;
  playerrotate* yaw = nullptr;
  Transform* eye = nullptr;

  /// The player with its feet at `feet`, settled for a few frames.
  playercontroller& spawn(const Vec3& feet, int settleFrames = 10) {
    // Look axes are per-frame movement, as the desktop bindings and the look pad make them.
    input.setAxisSettings("Mouse X", {.delta = true});
    input.setAxisSettings("Mouse Y", {.delta = true});
    capsule = &controller(feet, 2.0f, 0.4f);
    GameObject& player = capsule->gameObject();
    yaw = &player.addComponent<playerrotate>();
    body = &player.addComponent<playercontroller>();
    body->regen = 0.0f;
    GameObject& pivot = GameObject::create("PlayerCamera", &player.transform());
    pivot.transform().setLocalPosition({0.0f, body->camerahighposition, 0.0f});
    pitch = &pivot.addComponent<camerarotate>();
    GameObject& camera = GameObject::create("Main Camera", &pivot.transform());
    camera.setTag("MainCamera");
    eye = &camera.transform();
    body->recoilCamera = pivot.transform();
    body->mycamera = camera.transform();
    step(settleFrames);
    return *body;
  }

  /// Holds a button for one frame, so it goes down once.
  void tap(const char* button) {
    input.injectButton(button, true);
    step();
    input.injectButton(button, false);
    step();
  }

  float seconds(int frames) const { return static_cast<float>(frames) * kDt; }
  Vec3 feet() const { return capsule->transform().position(); }
  float horizontalSpeed() const { return glm::length(Vec2(capsule->velocity().x, capsule->velocity().z)); }
};

}  // namespace player_test
