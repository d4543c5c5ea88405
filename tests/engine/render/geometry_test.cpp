// Geometry the renderer relies on, without GL: primitive sizes and winding, merged meshes, line
// ribbons, view-volume culling and fog; and what a renderer's own material shares.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/frustum.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/core/log_capture.h"
#include "support/mesh_checks.h"

using namespace engine;

namespace {

// Checks geometry and formulas on the CPU against sizes, colours and distances worked out by hand.
// Mesh tests build a primitive or a merged mesh and look at its bounds, normals and winding, while
// ribbon tests read the vertices that buildRibbon appends to a vector. Tests of components create
// an Engine just to own the object, and no frame is run. Most comparisons of vectors go through
// this helper, which allows a small error in each part.
void expectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

using test::wronglyWound;

TEST(MeshBuilderTest, PrimitivesHaveUnitSizesAndFaceOutwards) {
  struct Case {
    const char* what;
    Primitive type;
    Vec3 min, max;
  };
  const Case cases[] = {
      {"cube", Primitive::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", Primitive::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"cylinder", Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"plane", Primitive::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {"quad", Primitive::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mesh = primitiveMesh(c.type);
    // An empty mesh would pass the loops below without checking anything, so it is ruled out
    // first.
    ASSERT_GT(mesh->triangleCount(), 0u);
    expectVec(mesh->bounds().min, c.min, 1e-3f);
    expectVec(mesh->bounds().max, c.max, 1e-3f);
    EXPECT_EQ(wronglyWound(*mesh), 0);
    for (const Vertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
  }
}

TEST(MeshBuilderTest, QuadFacesACameraLookingAlongForward) {
  // The quad's normal points to -Z, towards a viewer who looks along +Z.
  for (const Vertex& v : primitiveMesh(Primitive::Quad)->vertices) expectVec(v.normal, {0, 0, -1});
  for (const Vertex& v : primitiveMesh(Primitive::Plane)->vertices) expectVec(v.normal, {0, 1, 0});
}

TEST(MeshBuilderTest, MergedPartsKeepPlacementColourAndWinding) {
  const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  MeshBuilder b;
  // The box must stay the first part added, because the colour check below takes the first vertex
  // to be red.
  b.box({0, 1, 0}, {2, 2, 2}, red, angleAxis(30.0f, kUp))
      .cylinder({3, 0, 0}, 0.25f, 1.0f, blue, angleAxis(90.0f, kRight))
      .capsule({-3, 0, 0}, 0.3f, 1.2f, blue)
      .sphere({0, 4, 0}, 0.5f, red);
  // A mirrored copy must still wind the right way round.
  b.mesh(*primitiveMesh(Primitive::Cube), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)), blue);
  const auto mesh = b.build();
  EXPECT_EQ(wronglyWound(*mesh), 0);
  EXPECT_EQ(mesh->vertices.front().color, glm::u8vec4(255, 0, 0, 255));
  // The sphere is the highest part, with its top at 4 + 0.5; the capsule reaches furthest left, to
  // -3 - 0.3.
  EXPECT_NEAR(mesh->bounds().max.y, 4.5f, 1e-4f);
  EXPECT_NEAR(mesh->bounds().min.x, -3.3f, 1e-4f);
  // A quarter turn about X lays the cylinder along Z.
  bool cylinderAlongZ = false;
  // Blue with x above 2 picks out the cylinder alone. Its radius is only 0.25, so a vertex beyond
  // 0.45 in z can only come from its length, half of which is 0.5.
  for (const Vertex& v : mesh->vertices)
    if (v.color == glm::u8vec4(0, 0, 255, 255) && v.position.x > 2.0f && std::abs(v.position.z) > 0.45f) cylinderAlongZ = true;
  EXPECT_TRUE(cylinderAlongZ);
}

TEST(AabbTest, TransformedBoxCoversTheRotatedCorners) {
  const Aabb unit{{-1, -1, -1}, {1, 1, 1}};
  // The rotation applies first and the move second, so the box turns about its own centre.
  const Mat4 m = glm::translate(Mat4(1.0f), Vec3(10, 0, 0)) * glm::mat4_cast(angleAxis(45.0f, kUp));
  const Aabb b = unit.transformed(m);
  // Turned 45 degrees, a corner at (1, 1) reaches sqrt(2) along an axis. Transforming just the
  // stored min and max corners would leave the box with no thickness along one axis, so all the
  // corners have to count.
  expectVec(b.min, {10 - std::sqrt(2.0f), -1, -std::sqrt(2.0f)});
  expectVec(b.max, {10 + std::sqrt(2.0f), 1, std::sqrt(2.0f)});
}

TEST(LineRibbonTest, SegmentsFaceTheViewerWithTheirWidth) {
  std::vector<EffectVertex> out;
  const RibbonStyle style{0.2f, 0.4f, Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 1)};
  buildRibbon({{0, 0, 10}, {4, 0, 10}, {4, 4, 10}}, style, Vec3(0.0f), out);
  ASSERT_EQ(out.size(), 12u);  // two triangles per segment
  const Vec3 viewDir = glm::normalize(Vec3(0, 0, 10));
  // First segment starts 0.2 wide, ends at the middle point 0.3 wide.
  EXPECT_NEAR(glm::distance(out[0].position, out[1].position), 0.2f, 1e-4f);
  // Both segments are 4 long, so the middle point is halfway from 0.2 to 0.4. Vertices 2 and 5 are
  // the two sides of the ribbon at that point.
  EXPECT_NEAR(glm::distance(out[2].position, out[5].position), 0.3f, 1e-4f);
  // The edge across the ribbon must be at right angles to the line of sight; the absolute value
  // leaves open which side comes first.
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(out[1].position - out[0].position), viewDir)), 0.0f, 1e-3f);
  EXPECT_EQ(out[0].color, glm::u8vec4(255, 0, 0, 255));
  // Vertices 6 to 11 belong to the second segment, and number 8 lies at its far end, where the end
  // colour applies in full.
  EXPECT_EQ(out[8].color, glm::u8vec4(0, 0, 255, 255));
}

TEST(LineRibbonTest, DegenerateLinesGiveNoTriangles) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
  };
  const Case cases[] = {{"no points", {}}, {"one point", {{1, 2, 3}}}, {"repeated point", {{1, 2, 3}, {1, 2, 3}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EffectVertex> out;
    buildRibbon(c.points, {0.1f, 0.1f, Vec4(1), Vec4(1)}, Vec3(0, 0, -5), out);
    EXPECT_TRUE(out.empty());
  }
  // Seen end-on the ribbon still has its width.
  std::vector<EffectVertex> out;
  // The line runs straight along the view, so segment and view direction have a zero cross product
  // and cannot give a width direction; another one has to be used.
  buildRibbon({{0, 0, 5}, {0, 0, 10}}, {0.1f, 0.1f, Vec4(1), Vec4(1)}, Vec3(0.0f), out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(glm::distance(out[0].position, out[1].position), 0.1f, 1e-4f);
}

TEST(LineRendererTest, PointsOutOfRangeAreRefusedWithAWarning) {
  Engine engine;
  LineRenderer& line = engine.createObject("Tracer").addComponent<LineRenderer>();
  LogCapture log;
  // A new LineRenderer already has two points, so index 1 can be set, while 2 and -1 are refused
  // and do not make the line longer.
  line.setPosition(1, {1, 2, 3});
  line.setPosition(2, {9, 9, 9});
  line.setPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.positionCount(), 2);
  expectVec(line.position(1), {1, 2, 3});
  // Reading out of range gives the zero vector.
  expectVec(line.position(5), {0, 0, 0});
  EXPECT_TRUE(log.contains("line point 2 set"));
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
  Engine engine;
  GameObject& o = engine.createObject("Laser");
  o.transform().setPosition({0, 1, 0});
  o.transform().setEulerAngles({0, 90, 0});
  LineRenderer& line = o.addComponent<LineRenderer>();
  line.setUseWorldSpace(false);
  line.setPositions({{0, 0, 0}, {0, 0, 2}});
  const auto world = line.worldPoints();
  expectVec(world[0], {0, 1, 0});
  // A yaw of 90 degrees turns +Z into +X, so the local point (0, 0, 2) becomes (2, 0, 0) and then
  // moves up by the object's height of 1.
  expectVec(world[1], {2, 1, 0});
}

TEST(MeshRendererTest, OwnMaterialNeverChangesASharedOne) {
  Engine engine;
  const auto shared = Material::make({1, 1, 1, 1});
  MeshRenderer& r = engine.createObject("Crate").addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), shared);
  // The first call gives the renderer a copy of its own, so the colour is written there and other
  // users of the shared material keep theirs.
  r.ownMaterial().color = {1, 0, 0, 1};
  EXPECT_EQ(shared->color, Vec4(1.0f));
  EXPECT_NE(r.material(), shared);
  // Given a shared material again, the next own one is a fresh copy of it.
  const auto another = Material::make({0, 0, 1, 1});
  r.setMaterial(another);
  r.ownMaterial().color = {0, 1, 0, 1};
  EXPECT_EQ(another->color, Vec4(0, 0, 1, 1));
  EXPECT_EQ(r.material()->color, Vec4(0, 1, 0, 1));
}

TEST(FrustumTest, KeepsWhatTheCameraCanSee) {
  // The left-handed projection looks along +Z, which is why the box at z = 10 is ahead and the one
  // at -10 is behind.
  const Mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  const Frustum f(viewProj);
  struct Case {
    const char* what;
    Vec3 center;
    bool visible;
  };
  const Case cases[] = {{"ahead", {0, 0, 10}, true},        {"behind", {0, 0, -10}, false},
                        {"past far plane", {0, 0, 200}, false}, {"far left", {-50, 0, 10}, false},
                        {"straddling the edge", {6.2f, 0, 10}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each box is one unit wide. At depth 10 the view reaches about 5.77 to the side, so the box
    // around x = 6.2, starting at 5.7, is partly inside and must be kept.
    EXPECT_EQ(f.intersects({c.center - 0.5f, c.center + 0.5f}), c.visible);
  }
}

TEST(FogTest, FactorByMode) {
  struct Case {
    const char* what;
    Fog fog;
    float distance, factor;
  };
  const auto fog = [](FogMode m, float start, float end, float density) {
    Fog f;
    f.mode = m;
    f.start = start;
    f.end = end;
    f.density = density;
    return f;
  };
  // A factor of 1 means no fog and 0 means full fog. Linear fog at 15 between 10 and 20 gives (20
  // - 15) / 10 = 0.5. With start 20 and end 10, the same formula at 25 gives 1.5, which clamping
  // would turn into no fog, yet 0 is expected. The squared mode gives exp(-(0.1 * 20)^2) =
  // exp(-4).
  const Case cases[] = {
      {"off", fog(FogMode::Off, 0, 1, 1), 100.0f, 1.0f},
      {"linear before start", fog(FogMode::Linear, 10, 20, 0), 5.0f, 1.0f},
      {"linear halfway", fog(FogMode::Linear, 10, 20, 0), 15.0f, 0.5f},
      {"linear past end", fog(FogMode::Linear, 10, 20, 0), 50.0f, 0.0f},
      {"linear with end before start", fog(FogMode::Linear, 20, 10, 0), 25.0f, 0.0f},
      {"exponential", fog(FogMode::Exponential, 0, 0, 0.1f), 10.0f, std::exp(-1.0f)},
      {"exponential squared", fog(FogMode::ExponentialSquared, 0, 0, 0.1f), 20.0f, std::exp(-4.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(fogFactor(c.fog, c.distance), c.factor, 1e-5f);
  }
}

}  // namespace
