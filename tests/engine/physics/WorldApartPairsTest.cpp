// Apart pairs: the box test never calls boxes apart that come within the gap, and finds the
// plainly apart ones; a heap of tumbling boxes, balls, hulls and two-box compounds settles to
// the same poses, to the bit, whether the apart pairs skip the narrow phase or not.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace rubble::physics_detail {
namespace {

// Distance between two boxes (negative when they overlap), by Bullet's GJK and EPA on exact boxes.
struct Distance final : btDiscreteCollisionDetectorInterface::Result {
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { distance = depth; }
  btScalar distance = BT_LARGE_FLOAT;
};

btScalar BoxDistance(const OrientedBox& a, const OrientedBox& b) {
  btBoxShape shapeA(a.half), shapeB(b.half);
  shapeA.setMargin(0), shapeB.setMargin(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector detector(&shapeA, &shapeB, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(a.axes, a.centre);
  input.m_transformB = btTransform(b.axes, b.centre);
  Distance result;
  detector.getClosestPoints(input, result, nullptr);
  return result.distance;
}

OrientedBox RandomBox(std::mt19937& random) {
  std::uniform_real_distribution<float> place(-3, 3), size(0.1f, 2.5f), unit(-1, 1), angle(0, 6.2831853f);
  btVector3 axis(unit(random), unit(random), unit(random));
  if (axis.length2() < 1e-4f) axis = {0, 1, 0};
  return {btVector3(place(random), place(random), place(random)), btMatrix3x3(btQuaternion(axis.normalized(), angle(random))),
          btVector3(size(random), size(random), size(random))};
}

// Growing a box by the gap along its own axes reaches its corners' neighbourhood sqrt(3) times
// as far, so boxes between gap and sqrt(3) gap apart may read as near; beyond, they must not.
TEST(BoxesApart, NeverApartWithinTheGapAlwaysApartWellBeyondIt) {
  std::mt19937 random(2027);
  int apart = 0, near = 0;
  for (int i = 0; i < 4000; ++i) {
    const OrientedBox a = RandomBox(random), b = RandomBox(random);
    const btScalar gap = i % 3 == 0 ? 0 : i % 3 == 1 ? btScalar(0.05) : btScalar(0.4);
    const btScalar distance = BoxDistance(a, b);
    const bool found = BoxesApart(a, b, gap);
    if (found) {
      ++apart;
      EXPECT_GT(distance, gap - 1e-4f) << "case " << i << ": called apart at distance " << distance << ", gap " << gap;
    } else {
      ++near;
      EXPECT_LE(distance, gap * std::sqrt(3.0f) + 1e-2f) << "case " << i << ": boxes " << distance << " apart read as near";
    }
  }
  // Both answers must come up often, or the checks above proved nothing.
  EXPECT_GT(apart, 500);
  EXPECT_GT(near, 500);
}

}  // namespace
}  // namespace rubble::physics_detail

namespace rubble {
namespace {

// A convex octahedron of the given radius, a hull for the narrow phase's GJK path.
MeshRef Octahedron(float r) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
  return mesh;
}

// Tilted boxes, balls, hulls and compounds on a lattice whose bounds overlap where the shapes
// do not, dropped into a heap on the ground.
struct Heap {
  explicit Heap(bool skip) {
    PhysicsSettings settings;
    settings.skipApartPairs = skip;
    physics = &world.scene.AddSystem<PhysicsWorld>(settings);
    GameObject& ground = world.Create("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vector3{40, 1, 40});
    const MeshRef hull = Octahedron(0.7f);
    for (int i = 0; i < 36; ++i) {
      GameObject& piece = world.Create("piece");
      piece.transform().SetPosition({float(i % 4) * 1.35f - 2, 1.0f + float(i / 16) * 1.35f, float(i / 4 % 4) * 1.35f - 2});
      piece.transform().SetRotation(Quaternion::Euler(float(i * 37 % 90), float(i * 53 % 90), float(i * 19 % 90)));
      if (i % 4 == 0) {
        piece.AddComponent<SphereCollider>(0.5f);
      } else if (i % 4 == 1) {
        piece.AddComponent<BoxCollider>(Vector3{1, 0.8f, 0.9f});
      } else if (i % 4 == 2) {
        piece.AddComponent<MeshCollider>(hull, true);
      } else {  // two slabs, one body: a compound
        piece.AddComponent<BoxCollider>(Vector3{1, 0.35f, 0.9f}, Vector3{0, 0.25f, 0});
        piece.AddComponent<BoxCollider>(Vector3{1, 0.35f, 0.9f}, Vector3{0, -0.25f, 0});
      }
      piece.AddComponent<Rigidbody>().SetMass(1);
      pieces.push_back(piece.GetComponent<Rigidbody>());
    }
  }
  testing::TestWorld world{0.02};
  PhysicsWorld* physics = nullptr;
  std::vector<Rigidbody*> pieces;
};

TEST(ApartPairs, SkippingThemGivesTheSamePosesToTheBit) {
  Heap skipped(true), tested(false);
  int left = 0, touching = 0;
  for (int step = 0; step < 150; ++step) {
    skipped.world.Step(), tested.world.Step();
    left += skipped.physics->stats().apartPairs;
    touching = std::max(touching, skipped.physics->stats().touchingPairs);
    EXPECT_EQ(tested.physics->stats().apartPairs, 0);
  }
  EXPECT_GT(left, 100) << "the heap never had pairs to leave out: the comparison proves nothing";
  EXPECT_GT(touching, 20);
  for (size_t i = 0; i < skipped.pieces.size(); ++i) {
    const Rigidbody& a = *skipped.pieces[i];
    const Rigidbody& b = *tested.pieces[i];
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(a.position()[k], b.position()[k]) << "piece " << i << " axis " << k;
      EXPECT_EQ(a.velocity()[k], b.velocity()[k]) << "piece " << i << " axis " << k;
    }
    const Quaternion ra = a.rotation(), rb = b.rotation();
    EXPECT_TRUE(ra.x == rb.x && ra.y == rb.y && ra.z == rb.z && ra.w == rb.w) << "piece " << i;
  }
}

}  // namespace
}  // namespace rubble
