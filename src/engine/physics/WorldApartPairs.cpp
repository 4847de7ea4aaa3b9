// Apart pairs: convex pairs whose bounds overlap but whose shapes are plainly apart skip the
// narrow phase.
//
// The broadphase keeps a pair while the two bodies' axis-aligned bounds overlap, and Bullet
// runs the narrow phase on every such pair every step, touching or not. In a collapse most of
// them do not touch: blocks of a leaning tower, whose axis-aligned bounds swell as they tilt,
// and fragments lying in a heap. Skyscraper (level 9) toppled by an earthquake, 12 s in:
// 16,600 broadphase pairs, about 13,800 of them tested, 4,100 touching.
//
// For two convex shapes whose contact manifold is empty, the narrow phase adds a point only
// where the shapes come within the manifold's contact breaking threshold (GJK, the box-box and
// sphere tests alike), and otherwise changes nothing: no point to refresh, no manifold made or
// freed. When the shapes' oriented boxes (their local bounds, margins included, in the
// bodies' poses) are farther apart than that, skipping it gives the same manifolds in the
// same order, so the same simulation to the bit. Pairs without their algorithm yet, compounds
// (which make and free manifolds of their parts as they go) and concave shapes always run it.
#include "engine/physics/PhysicsInternal.h"

namespace rubble::physics_detail {
namespace {

// Room added to the breaking threshold for rounding in the box test.
constexpr btScalar kApartPad = btScalar(0.01);

OrientedBox BoundsBox(const btCollisionObject& object) {
  btVector3 lower, upper;
  object.getCollisionShape()->getAabb(btTransform::getIdentity(), lower, upper);
  const btTransform& pose = object.getWorldTransform();
  return {pose * ((lower + upper) * btScalar(0.5)), pose.getBasis(), (upper - lower) * btScalar(0.5)};
}

// The largest contact breaking threshold of the pair's manifolds, or a negative number when
// the pair has no manifold yet or one holds a point.
btScalar EmptyManifoldsThreshold(btCollisionAlgorithm& algorithm) {
  thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  algorithm.getAllContactManifolds(manifolds);
  btScalar threshold = -1;
  for (int i = 0; i < manifolds.size(); ++i) {
    if (manifolds[i]->getNumContacts() > 0) return -1;
    threshold = btMax(threshold, manifolds[i]->getContactBreakingThreshold());
  }
  return threshold;
}

}  // namespace

bool BoxesApart(const OrientedBox& a, const OrientedBox& b, btScalar gap) {
  // The separating-axis test of two boxes (a's three axes, b's three, and the nine products of
  // one of each), in a's frame, with a grown by `gap` on every side: a box grown so holds every
  // point within `gap` of it, so boxes found apart are more than `gap` apart.
  const btVector3 half = a.half + btVector3(gap, gap, gap);
  const btMatrix3x3 r = a.axes.transposeTimes(b.axes);  // b's axes in a's frame, as columns
  const btVector3 t = a.axes.transpose() * (b.centre - a.centre);
  // A small amount on each |r| keeps near-parallel edges, whose products are near zero, from
  // reporting a separation that rounding made up.
  btMatrix3x3 abs;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) abs[i][j] = btFabs(r[i][j]) + btScalar(1e-5);
  for (int i = 0; i < 3; ++i)
    if (btFabs(t[i]) > half[i] + b.half.dot(abs[i])) return true;
  for (int j = 0; j < 3; ++j) {
    const btVector3 column(abs[0][j], abs[1][j], abs[2][j]);
    if (btFabs(t.dot(btVector3(r[0][j], r[1][j], r[2][j]))) > half.dot(column) + b.half[j]) return true;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = half[i1] * abs[i2][j] + half[i2] * abs[i1][j];
      const btScalar rb = b.half[j1] * abs[i][j2] + b.half[j2] * abs[i][j1];
      if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return true;
    }
  }
  return false;
}

void SkipApartPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (pair.m_algorithm) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex()) {
      const btScalar threshold = EmptyManifoldsThreshold(*pair.m_algorithm);
      if (threshold >= 0 && BoxesApart(BoundsBox(*a), BoundsBox(*b), threshold + kApartPad)) {
        ++static_cast<ApartPairDispatcher&>(dispatcher).skipped;
        return;
      }
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace rubble::physics_detail
