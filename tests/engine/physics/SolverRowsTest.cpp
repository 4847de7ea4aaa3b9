// The SSE2 constraint rows must give Bullet's scalar results to the bit: the applied impulse,
// the returned change, and both bodies' velocity changes, for rows within, below and above
// their limits, with a static side, and with padding lanes that hold garbage.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "engine/physics/PhysicsInternal.h"

namespace rubble::physics_detail {
namespace {

struct Row {
  btSolverBody a, b;
  btSolverConstraint c;
};

// A row of random numbers around the sizes the game sees; the fourth lanes are NaN.
Row RandomRow(std::mt19937& random, bool staticB) {
  std::uniform_real_distribution<float> value(-3, 3);
  auto vector = [&] {
    btVector3 v(value(random), value(random), value(random));
    v.m_floats[3] = std::numeric_limits<float>::quiet_NaN();
    return v;
  };
  Row r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  for (btSolverBody* body : {&r.a, &r.b}) {
    body->m_deltaLinearVelocity = vector();
    body->m_deltaAngularVelocity = vector();
    body->m_invMass = vector();
    body->m_linearFactor = btVector3(1, value(random) > 0 ? 1.0f : 0.0f, 1);
    body->m_angularFactor = btVector3(1, 1, value(random) > 0 ? 1.0f : 0.0f);
    body->m_originalBody = reinterpret_cast<btRigidBody*>(body);  // any non-null: a moving body
  }
  if (staticB) r.b.m_originalBody = nullptr;
  r.c.m_contactNormal1 = vector();
  r.c.m_contactNormal2 = vector();
  r.c.m_relpos1CrossNormal = vector();
  r.c.m_relpos2CrossNormal = vector();
  r.c.m_angularComponentA = vector();
  r.c.m_angularComponentB = vector();
  r.c.m_appliedImpulse = value(random);
  r.c.m_jacDiagABInv = 0.1f + std::fabs(value(random));
  r.c.m_rhs = value(random) * 4;
  r.c.m_cfm = value(random) * 0.01f;
  r.c.m_lowerLimit = -std::fabs(value(random));
  r.c.m_upperLimit = std::fabs(value(random));
  return r;
}

void ExpectSameBits(const btVector3& got, const btVector3& want, const char* what, int row) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&got.m_floats[i], &want.m_floats[i], sizeof(float)), 0) << what << " lane " << i << " row " << row;
}

TEST(SolverRows, GiveBulletsScalarResultsToTheBit) {
  if (!VectorRowSolverGeneric()) GTEST_SKIP() << "no SSE2 on this machine: Bullet's own rows are used";
  btSequentialImpulseConstraintSolver bullet;
  const struct {
    const char* name;
    btSingleConstraintRowSolver ours, reference;
  } kinds[] = {{"generic", VectorRowSolverGeneric(), bullet.getScalarConstraintRowSolverGeneric()},
               {"lower limit", VectorRowSolverLowerLimit(), bullet.getScalarConstraintRowSolverLowerLimit()}};
  std::mt19937 random(5);
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    int clampedLow = 0, clampedHigh = 0;
    for (int i = 0; i < 2000; ++i) {
      Row ours = RandomRow(random, i % 7 == 0);
      Row reference = ours;
      const btScalar got = kind.ours(ours.a, ours.b, ours.c);
      const btScalar want = kind.reference(reference.a, reference.b, reference.c);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "returned change, row " << i;
      ASSERT_EQ(std::memcmp(&ours.c.m_appliedImpulse, &reference.c.m_appliedImpulse, sizeof(float)), 0) << "row " << i;
      ExpectSameBits(ours.a.m_deltaLinearVelocity, reference.a.m_deltaLinearVelocity, "A linear", i);
      ExpectSameBits(ours.a.m_deltaAngularVelocity, reference.a.m_deltaAngularVelocity, "A angular", i);
      ExpectSameBits(ours.b.m_deltaLinearVelocity, reference.b.m_deltaLinearVelocity, "B linear", i);
      ExpectSameBits(ours.b.m_deltaAngularVelocity, reference.b.m_deltaAngularVelocity, "B angular", i);
      clampedLow += ours.c.m_appliedImpulse == ours.c.m_lowerLimit;
      clampedHigh += ours.c.m_appliedImpulse == ours.c.m_upperLimit;
    }
    EXPECT_GT(clampedLow, 100) << "rows held at the lower limit were tried";
    if (kind.ours == VectorRowSolverGeneric()) {
      EXPECT_GT(clampedHigh, 100) << "rows held at the upper limit were tried";
    }
  }
}

}  // namespace
}  // namespace rubble::physics_detail
