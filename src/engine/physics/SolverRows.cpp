// The solver's inner step, one constraint row, with SSE2 vector arithmetic.
//
// Bullet as the distribution builds it solves rows with its scalar reference code: its own
// vector rows are compiled only where its vectors are 16-byte aligned, and here they are not.
// These do the same arithmetic as that reference, operation for operation and in the same
// order (the three products of a dot summed first two, then the third; each body's velocity
// change built as the reference builds it), with unaligned loads, so every result is the same
// to the bit: only the number of instructions changes. The fourth lane of Bullet's vectors is
// padding, never read by its scalar code; it is masked out of every sum and every store.
#include "engine/physics/PhysicsInternal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rubble::physics_detail {

#if defined(__SSE2__)
namespace {

inline __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

const __m128 kXyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));

// x*x' + y*y' + z*z', summed in that order as the scalar code does.
inline float Dot(__m128 a, __m128 b) {
  const __m128 p = _mm_mul_ps(a, b);
  const __m128 xy = _mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(p, p)));
}

// btSolverBody::internalApplyImpulse: linear += (linearComponent * impulse) * linearFactor,
// angular += angularComponent * (impulse * angularFactor).
inline void Apply(btSolverBody& body, __m128 linearComponent, const btVector3& angularComponent, float impulse) {
  if (!body.m_originalBody) return;
  const __m128 magnitude = _mm_set1_ps(impulse);
  btVector3& linear = body.internalGetDeltaLinearVelocity();
  btVector3& angular = body.internalGetDeltaAngularVelocity();
  const __m128 dLinear = _mm_mul_ps(_mm_mul_ps(linearComponent, magnitude), Load(body.m_linearFactor));
  const __m128 dAngular = _mm_mul_ps(Load(angularComponent), _mm_mul_ps(magnitude, Load(body.internalGetAngularFactor())));
  _mm_storeu_ps(linear.m_floats, _mm_add_ps(Load(linear), _mm_and_ps(dLinear, kXyz)));
  _mm_storeu_ps(angular.m_floats, _mm_add_ps(Load(angular), _mm_and_ps(dAngular, kXyz)));
}

// The unclamped change of impulse of the row, as the reference computes it.
inline float DeltaImpulse(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
  btScalar deltaImpulse = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  const btScalar deltaVel1Dotn = Dot(Load(c.m_contactNormal1), Load(a.m_deltaLinearVelocity)) +
                                 Dot(Load(c.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity));
  const btScalar deltaVel2Dotn = Dot(Load(c.m_contactNormal2), Load(b.m_deltaLinearVelocity)) +
                                 Dot(Load(c.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity));
  deltaImpulse -= deltaVel1Dotn * c.m_jacDiagABInv;
  deltaImpulse -= deltaVel2Dotn * c.m_jacDiagABInv;
  return deltaImpulse;
}

inline btScalar Finish(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, btScalar deltaImpulse) {
  Apply(a, _mm_mul_ps(Load(c.m_contactNormal1), Load(a.internalGetInvMass())), c.m_angularComponentA, deltaImpulse);
  Apply(b, _mm_mul_ps(Load(c.m_contactNormal2), Load(b.internalGetInvMass())), c.m_angularComponentB, deltaImpulse);
  return deltaImpulse * (1. / c.m_jacDiagABInv);  // in double, as the reference returns it
}

// One row, its impulse held within its limits: both (Bullet's Generic) or only the lower one
// (LowerLimit, a contact's push).
template <bool kUpperLimit>
btScalar Row(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  btScalar deltaImpulse = DeltaImpulse(a, b, c);
  const btScalar sum = btScalar(c.m_appliedImpulse) + deltaImpulse;
  if (sum < c.m_lowerLimit) {
    deltaImpulse = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (kUpperLimit && sum > c.m_upperLimit) {
    deltaImpulse = c.m_upperLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  return Finish(a, b, c, deltaImpulse);
}

}  // namespace

btSingleConstraintRowSolver VectorRowSolverGeneric() { return &Row<true>; }
btSingleConstraintRowSolver VectorRowSolverLowerLimit() { return &Row<false>; }

#else

btSingleConstraintRowSolver VectorRowSolverGeneric() { return nullptr; }
btSingleConstraintRowSolver VectorRowSolverLowerLimit() { return nullptr; }

#endif

void JointWarmSolver::UseVectorRows() {
  if (!VectorRowSolverGeneric()) return;  // Bullet's own rows
  setConstraintRowSolverGeneric(VectorRowSolverGeneric());
  setConstraintRowSolverLowerLimit(VectorRowSolverLowerLimit());
}

}  // namespace rubble::physics_detail
