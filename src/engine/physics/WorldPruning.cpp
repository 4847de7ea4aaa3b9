// Pruning: contacts between intact neighbours that their joints already hold in place.
//
// In a standing building most touching blocks are not joined to each other (side neighbours
// the probes did not join, blocks meeting at an edge or a corner), yet both are joined to a
// common block. While those joints hold, the two cannot move apart or into each other by
// more than the joints flex, and their contacts cost a narrow-phase test and solver rows
// every step the building is awake. Such a pair is left out of collision (Bullet's
// per-object ignore list, both ways, the same way Bullet leaves out two jointed bodies) once
// it touches; the moment either body loses any joint, every pair it had left out collides
// again, and that body never prunes again: a block cut loose, or one whose support changed,
// meets its neighbours with real contacts.
//
// Only fixed joints count: hinges and character joints let their bodies swing into each
// other. A falling intact piece does not prune what it lands on: the two share no joined
// block.
#include <algorithm>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"

namespace rubble::physics_detail {
namespace {

// The body joined to `self` by `j` with a built fixed joint, or null.
const BodyRec* FixedPartner(const JointRec& j, const BodyRec& self) {
  if (!j.constraint || j.joint->kind() != JointKind::Fixed) return nullptr;
  return j.a == &self ? j.b : j.a;
}

bool CanPrune(const BodyRec& b) {
  return b.inWorld && !b.kinematic && !b.jointLost && !b.joints.empty() && b.body;
}

}  // namespace

bool WorldImpl::ShareFixedNeighbour(const BodyRec& a, const BodyRec& b) {
  for (const JointRec* ja : a.joints) {
    const BodyRec* c = FixedPartner(*ja, a);
    if (!c) continue;
    if (c == &b) return false;  // joined directly: Bullet already leaves the pair out
    for (const JointRec* jb : b.joints)
      if (FixedPartner(*jb, b) == c) return true;
  }
  return false;
}

// After the joints were checked, so a joint broken in this step already counts as lost.
void WorldImpl::PruneNeighbours() {
  if (!settings.pruneJointedNeighbours) return;
  const bool all = pruneAll_;
  pruneAll_ = false;
  for (const PairEvent& e : collisionEvents_) {
    if (!all && e.type != EventType::Enter) continue;
    BodyRec* a = e.a->body;
    BodyRec* b = e.b->body;
    if (!a || !b || a == b || !CanPrune(*a) || !CanPrune(*b)) continue;
    if (std::find(a->pruned.begin(), a->pruned.end(), b) != a->pruned.end()) continue;
    if (!ShareFixedNeighbour(*a, *b)) continue;
    a->body->setIgnoreCollisionCheck(b->body.get(), true);
    b->body->setIgnoreCollisionCheck(a->body.get(), true);
    // Bullet stops testing the pair but keeps the points it has; those would still push.
    ClearContacts(*a->body, *b->body);
    a->pruned.push_back(b);
    b->pruned.push_back(a);
    ++stats.prunedPairs;
  }
}

void WorldImpl::LoseJoint(BodyRec& body) {
  body.jointLost = true;
  body.jointLostStep = stepIndex;
  for (BodyRec* other : body.pruned) {
    body.body->setIgnoreCollisionCheck(other->body.get(), false);
    other->body->setIgnoreCollisionCheck(body.body.get(), false);
    std::erase(other->pruned, &body);
    --stats.prunedPairs;
  }
  body.pruned.clear();
}

}  // namespace rubble::physics_detail
