// Impact contacts: the contacts of a step whose surfaces were closing fast when it began.
//
// Bullet solves contacts only in the first contactIterations passes of a step; the joints go
// on for all solverIterations. Warm-started resting contacts need no more, but a new contact
// of a piece landing hard starts from nothing: in ten passes it takes out only part of the
// piece's speed, the rest goes over the next steps, and the joints above never feel the whole
// shock. Impact rows (normal and friction) are few, so solving them in every pass costs little.
#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace rubble::physics_detail {

namespace {

// Speed at which the row's surfaces approach each other, before any impulse of this step.
btScalar ClosingSpeed(const btSolverConstraint& row, const btSolverBody& a, const btSolverBody& b) {
  auto along = [](const btSolverBody& body, const btVector3& normal, const btVector3& relposCrossNormal) {
    if (!body.m_originalBody) return btScalar(0);
    return normal.dot(body.m_linearVelocity + body.m_externalForceImpulse) +
           relposCrossNormal.dot(body.m_angularVelocity + body.m_externalTorqueImpulse);
  };
  return -(along(a, row.m_contactNormal1, row.m_relpos1CrossNormal) +
           along(b, row.m_contactNormal2, row.m_relpos2CrossNormal));
}

}  // namespace

void JointWarmSolver::FindImpacts() {
  impactRows_.clear();
  impactFriction_.clear();
  if (!(impactSpeed_ > 0)) return;
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int i = 0; i < contacts; ++i) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[i];
    if (ClosingSpeed(row, m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB]) > impactSpeed_)
      impactRows_.push_back(i);
  }
  if (impactRows_.empty()) return;
  // impactRows_ is in ascending order: a friction row belongs to an impact when its contact is found there.
  for (int f = 0; f < m_tmpSolverContactFrictionConstraintPool.size(); ++f)
    if (std::binary_search(impactRows_.begin(), impactRows_.end(), m_tmpSolverContactFrictionConstraintPool[f].m_frictionIndex))
      impactFriction_.push_back(f);
}

// One more pass over the impact rows, as the base solves contacts: normals, then friction
// bounded by the normal impulse.
btScalar JointWarmSolver::SolveImpacts() {
  btScalar residual = 0;
  for (int i : impactRows_) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[i];
    const btScalar change = m_resolveSingleConstraintRowLowerLimit(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                                   m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
    residual = btMax(residual, change * change);
  }
  for (int f : impactFriction_) {
    btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[f];
    const btScalar normal = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (normal <= 0) continue;
    row.m_lowerLimit = -row.m_friction * normal;
    row.m_upperLimit = row.m_friction * normal;
    const btScalar change = m_resolveSingleConstraintRowGeneric(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                                m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
    residual = btMax(residual, change * change);
  }
  return residual;
}

}  // namespace rubble::physics_detail
