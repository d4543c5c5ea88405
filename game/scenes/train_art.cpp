/*
 * Models the trains and trackside objects from boxes, cylinders and spheres. Each mesh function
 * fills its own MeshBuilder and returns a newly built mesh; nothing is cached, so a caller that
 * wants several copies can share one result. Placing and drawing are separate steps: placePiece
 * makes the object, then drawPiece gives it a renderer with the mesh. The locomotive and the wagon
 * stand on the same running gear, so a change there alters both.
 */
#include "game/scenes/train_art.h"

#include "engine/core/mathx.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace game {
namespace {

using engine::MeshBuilder;
using engine::Vec3;
using engine::Vec4;

const Vec4 kLocoRed{0.62f, 0.12f, 0.1f, 1.0f};
const Vec4 kDarkSteel{0.16f, 0.17f, 0.19f, 1.0f};
const Vec4 kBlackRubber{0.06f, 0.06f, 0.07f, 1.0f};
const Vec4 kCream{0.86f, 0.8f, 0.62f, 1.0f};
const Vec4 kGlass{0.1f, 0.16f, 0.22f, 1.0f};
const Vec4 kConcrete{0.55f, 0.54f, 0.5f, 1.0f};
const Vec4 kYellow{0.92f, 0.72f, 0.12f, 1.0f};

/// Four pairs of wheels and the frame under a body of `length` centred at `z`.
void running(MeshBuilder& b, float z, float length) {
  // A cylinder stands upright unless turned, as the exhaust does; 90 degrees about Z lays the axle
  // across the track.
  const engine::Quat axle = engine::angleAxis(90.0f, {0, 0, 1});
  // Wheel positions are fractions of the length, so they spread with the body: 2 and 3.5 m from
  // the middle on a 10 m wagon, 2.4 and 4.2 m on the 12 m locomotive. Radius and height are both
  // 0.45, which rests the wheels on the rails at y = 0.
  for (float k : {-0.35f, -0.2f, 0.2f, 0.35f})
    for (float x : {-0.78f, 0.78f}) b.cylinder({x, 0.45f, z + k * length}, 0.45f, 0.12f, kBlackRubber, axle);
  // The frame's top is at 1.1 m, exactly where the locomotive's hood and the wagon's body begin.
  b.box({0, 0.95f, z}, {2.6f, 0.3f, length}, kDarkSteel);
}

}  // namespace

engine::GameObject& placePiece(const std::string& name, engine::Transform& parent, Vec3 at) {
  engine::GameObject& o = engine::GameObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

void drawPiece(engine::GameObject& o, std::shared_ptr<engine::Mesh> mesh, bool lit) {
  // The white material leaves the vertex colours untinted.
  o.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::make(Vec4(1.0f), lit));
}

std::shared_ptr<engine::Mesh> locomotiveMesh() {
  MeshBuilder b;
  const float length = kLocoFront - kLocoBack;
  const float mid = (kLocoFront + kLocoBack) / 2;
  // The pivot is not the middle of the body: from -7.5 to 4.5 the middle is -1.5, and the wheels
  // must be centred there.
  running(b, mid, length);
  // The long hood behind the cab, and the cab's shell with its window band left open.
  b.box({0, 2.3f, (kLocoBack + 0.5f) / 2}, {2.6f, 2.4f, 0.5f - kLocoBack}, kLocoRed);
  // The cab runs from z = 0.5, where the hood ends, to 4.5. These are plain numbers, so changing
  // kLocoFront moves the beam and running gear but not the cab.
  b.box({0, 1.55f, 2.5f}, {3.0f, 0.5f, 4.0f}, kLocoRed);     // below the windows
  b.box({0, 4.05f, 2.5f}, {3.0f, 0.3f, 4.2f}, kLocoRed);     // roof
  for (float x : {-1.45f, 1.45f})
    for (float z : {0.65f, 4.35f}) b.box({x, 2.9f, z}, {0.12f, 2.1f, 0.3f}, kLocoRed);  // corner pillars
  // The stripe spans 1.50 to 1.52 and so stands just proud of the cab's side at 1.5; level with
  // it, the two surfaces would flicker.
  for (float x : {-1.51f, 1.51f}) b.box({x, 1.7f, 2.5f}, {0.02f, 0.08f, 4.0f}, kCream);  // the stripe
  b.box({0, 1.7f, 4.51f}, {3.0f, 0.08f, 0.02f}, kCream);
  b.box({0, 1.1f, kLocoFront + 0.1f}, {3.0f, 0.4f, 0.2f}, kYellow);  // buffer beam
  b.box({0, 1.1f, kLocoBack - 0.1f}, {3.0f, 0.4f, 0.2f}, kYellow);
  b.cylinder({0.0f, 3.9f, -3.0f}, 0.25f, 0.8f, kDarkSteel);  // exhaust
  return b.build();
}

std::shared_ptr<engine::Mesh> cabInteriorMesh() {
  // Thin boxes show their faces from both sides, so the rider sees them from inside.
  MeshBuilder b;
  b.box({0, kCabFloor + 0.02f, 2.5f}, {2.8f, 0.04f, 3.8f}, kDarkSteel);                 // floor
  b.box({0, kCabFloor + 0.5f, 4.1f}, {2.8f, 1.0f, 0.5f}, {0.25f, 0.27f, 0.3f, 1.0f});    // console
  // The discs lie flat just over the console's top at 2.3 m, with the middle left free for the
  // throttle.
  for (float x : {-0.6f, -0.35f, 0.35f, 0.6f})  // gauges
    b.cylinder({x, kCabFloor + 1.02f, 4.0f}, 0.08f, 0.03f, {0.85f, 0.85f, 0.8f, 1.0f});
  b.box({0.0f, kCabFloor + 1.04f, 3.95f}, {0.12f, 0.08f, 0.12f}, {0.7f, 0.2f, 0.15f, 1.0f});  // the throttle
  b.box({0, 3.85f, 2.5f}, {2.8f, 0.04f, 3.8f}, kCream);                                   // ceiling
  // Stands just ahead of the hood's front face at z = 0.5, so the rider sees this wall instead of
  // the hood.
  b.box({0, 2.6f, 0.62f}, {2.8f, 2.5f, 0.04f}, {0.45f, 0.42f, 0.36f, 1.0f});              // back wall
  for (float x : {-1.38f, 1.38f}) b.box({x, 1.8f, 2.5f}, {0.04f, 0.5f, 3.8f}, kLocoRed);  // side sills
  b.box({0, 3.6f, 4.3f}, {2.8f, 0.5f, 0.08f}, kGlass);                                    // sun visor
  return b.build();
}

std::shared_ptr<engine::Mesh> wagonMesh(const Vec4& paint) {
  MeshBuilder b;
  running(b, 0.0f, kWagonLength);
  b.box({0, 2.4f, 0}, {2.8f, 2.6f, kWagonLength - 0.4f}, paint);
  // Steps of 2 from -4 are exact in floating point, so the loop reliably makes five ribs. They are
  // 0.06 wider than the body, which brings them 0.03 out on each side, in the paint darkened to
  // 75%.
  for (float z = -4.0f; z <= 4.0f; z += 2.0f) b.box({0, 2.4f, z}, {2.86f, 2.5f, 0.12f}, Vec4(Vec3(paint) * 0.75f, 1.0f));
  b.box({0, 3.75f, 0}, {2.9f, 0.1f, kWagonLength - 0.2f}, kDarkSteel);
  return b.build();
}

std::shared_ptr<engine::Mesh> derailedWagonMesh() {
  MeshBuilder b;
  // Turns the body only: 70 degrees about its length tips it over and 25 about the vertical slews
  // it across the track.
  const engine::Quat tipped = engine::eulerToQuat({0.0f, 25.0f, 70.0f});
  b.box({0, 1.4f, 0}, {2.8f, 2.6f, 8.0f}, {0.35f, 0.3f, 0.25f, 1.0f}, tipped);
  b.box({0, 0.3f, 0}, {4.0f, 0.6f, 0.3f}, kYellow);  // the barrier in front of it
  for (float x : {-1.6f, 1.6f}) b.sphere({x, 0.8f, -0.3f}, 0.22f, {1.0f, 0.1f, 0.05f, 1.0f});
  return b.build();
}

std::shared_ptr<engine::Mesh> platformMesh(float length) {
  MeshBuilder b;
  b.box({0, 0.5f, 0}, {6.0f, 1.0f, length}, kConcrete);
  b.box({2.9f, 1.01f, 0}, {0.25f, 0.02f, length}, kYellow);  // the edge line on the track side
  // A shelter at the middle: back wall, roof and two posts.
  b.box({-2.6f, 2.5f, 0}, {0.2f, 3.0f, 8.0f}, {0.5f, 0.35f, 0.25f, 1.0f});
  // The shelter's roof is 8.4 m long whatever `length` is, so a shorter platform would leave it
  // overhanging the ends.
  b.box({-1.0f, 4.05f, 0}, {3.6f, 0.15f, 8.4f}, kDarkSteel);
  for (float z : {-3.8f, 3.8f}) b.box({0.6f, 2.5f, z}, {0.15f, 3.0f, 0.15f}, kDarkSteel);
  return b.build();
}

std::shared_ptr<engine::Mesh> bufferStopMesh() {
  MeshBuilder b;
  b.box({0, 0.9f, 0}, {2.4f, 0.6f, 0.5f}, {0.8f, 0.1f, 0.1f, 1.0f});
  // The legs run from under the beam back to z = -1.6, so the beam's clear face looks along +Z.
  for (float x : {-0.75f, 0.75f}) b.box({x, 0.5f, -0.8f}, {0.25f, 1.0f, 1.6f}, kDarkSteel);
  b.sphere({0, 1.6f, 0}, 0.2f, {1.0f, 0.2f, 0.1f, 1.0f});
  return b.build();
}

std::shared_ptr<engine::Mesh> signalLampMesh(const Vec4& colour) {
  MeshBuilder b;
  b.box({0, 1.5f, 0}, {0.15f, 3.0f, 0.15f}, kDarkSteel);
  b.box({0, 3.2f, 0}, {0.5f, 0.7f, 0.3f}, kBlackRubber);
  // The lamp bulges out of the head on the -Z side only, so it is seen by a train coming up along
  // +Z and hidden from behind. The mesh holds just the colour; whether it glows is chosen in
  // drawPiece, for the post as well.
  b.sphere({0, 3.2f, -0.16f}, 0.2f, colour);
  return b.build();
}

std::shared_ptr<engine::Mesh> lampGlowMesh() {
  MeshBuilder b;
  // Centred on its pivot instead of standing on the ground, so it is placed by the lamp's own
  // centre.
  b.sphere({0, 0, 0}, 0.22f, {1.0f, 0.95f, 0.75f, 1.0f});
  return b.build();
}

}  // namespace game
