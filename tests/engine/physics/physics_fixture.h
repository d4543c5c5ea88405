// A headless engine with a physics world and helpers that build small test scenes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

constexpr float kDt = 0.02f;

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
  PhysicsWorld& world = engine.addSystem<PhysicsWorld>();

  /// Runs whole frames of one fixed step each.
  void step(int frames = 1) { engine.runFrames(frames, kDt); }

  BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(position);
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  SphereCollider& sphere(const std::string& name, const Vec3& position, float radius, bool trigger = false) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(position);
    SphereCollider& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  /// A ball with a rigid body.
  Rigidbody& ball(const std::string& name, const Vec3& position, float radius = 0.5f) {
    SphereCollider& c = sphere(name, position, radius);
    return c.gameObject().addComponent<Rigidbody>();
  }
  /// A floor whose top is at y = 0.
  BoxCollider& floor(float size = 40.0f) { return box("Floor", {0, -0.5f, 0}, {size, 1, size}); }
  /// A controller standing with its feet at `feet`, capsule centred (0, height / 2, 0) above.
  CharacterController& controller(const Vec3& feet, float height = 2.0f, float radius = 0.5f) {
    GameObject& o = GameObject::create("Player");
    o.setTag("Player");
    o.transform().setPosition(feet);
    CharacterController& cc = o.addComponent<CharacterController>();
    cc.height = height;
    cc.radius = radius;
    cc.center = {0, height * 0.5f, 0};
    return cc;
  }
};

/// Writes every contact hook it gets as "<own object>.<hook>(<other object>)".
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(&log) {}
  void onTriggerEnter(Collider& c) override { add("enter", c); }
  void onTriggerStay(Collider& c) override { add("stay", c); }
  void onTriggerExit(Collider& c) override { add("exit", c); }
  void onCollisionEnter(const Collision& c) override {
    add("hit", *c.collider);
    last = c;
  }
  Collision last;

 private:
  void add(const char* what, Collider& other) {
    log_->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
  std::vector<std::string>* log_;
};

}  // namespace physics_test
