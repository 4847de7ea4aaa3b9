// Contact and trigger pairs: read from Bullet's manifolds after each step, compared with the
// previous step's pairs, and delivered to components once the step is over.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rubble::physics_detail {
namespace {

std::uint64_t PairKey(const ColliderRec* a, const ColliderRec* b) {
  return (std::uint64_t(a->serial) << 32) | b->serial;
}

// Velocity of the collider's body at `point` before this step's solve (0 for static or
// sleeping bodies).
btVector3 PointVelocity(const ColliderRec* rec, const btVector3& point, std::uint64_t step) {
  const BodyRec* b = rec->body;
  if (!b || b->preStep != step) return {0, 0, 0};
  return b->preLinear + b->preAngular.cross(point - b->preCom);
}

// Awake after this step (WriteBack stamps awake bodies); static colliders never are.
bool Awake(const ColliderRec* rec, std::uint64_t step) { return rec->body && rec->body->awakeStep == step; }

}  // namespace

ColliderRec* WorldImpl::ColliderAt(const btCollisionObject* object, int index, const btVector3& point) const {
  if (object->getUserIndex() == kOwnerCollider) return static_cast<ColliderRec*>(object->getUserPointer());
  if (object->getUserIndex() != kOwnerBody) return nullptr;
  auto* b = static_cast<BodyRec*>(object->getUserPointer());
  if (b->parts.empty()) return nullptr;
  if (!b->compound) return b->parts[0];
  if (index >= 0 && index < int(b->parts.size())) return b->parts[index];
  // Continuous-collision contacts carry no child index: take the nearest part.
  btVector3 local = object->getWorldTransform().invXform(point);
  const btCompoundShape& compound = *b->compound;
  int best = 0;
  btScalar bestDistance = BT_LARGE_FLOAT;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    btVector3 lo, hi;
    compound.getChildShape(i)->getAabb(compound.getChildTransform(i), lo, hi);
    btVector3 clamped = local;
    clamped.setMax(lo);
    clamped.setMin(hi);
    btScalar d = (clamped - local).length2();
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return b->parts[best];
}

void WorldImpl::ClearEvents() {
  triggerEvents_.clear();
  collisionEvents_.clear();
  eventContacts_.clear();
  breaks_.clear();
}

void WorldImpl::GatherContacts() {
  ClearEvents();
  seen_.clear();
  seenIndex_.Clear();
  seenContacts_.clear();
  seenOwner_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!o0->isActive() && !o1->isActive()) continue;
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    // A manifold's points nearly always join the same two colliders: look the pair up once.
    ColliderRec* lastA = nullptr;
    ColliderRec* lastB = nullptr;
    int lastIndex = -1;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      const float d = pt.getDistance();
      // Triggers count true overlaps only. Solid contacts begin within the contact offset or
      // when the solver had to push (a swept contact ahead of a fast body); once begun, they
      // last while Bullet keeps any point of the pair, so a resting body that rises a hair
      // does not end and begin its contact again.
      const bool touching = trigger ? d <= 0 : (d <= settings.contactOffset || pt.getAppliedImpulse() > 0);
      if (trigger && !touching) continue;
      ColliderRec* c0 = ColliderAt(o0, pt.m_index0, pt.getPositionWorldOnA());
      ColliderRec* c1 = ColliderAt(o1, pt.m_index1, pt.getPositionWorldOnB());
      if (!c0 || !c1 || c0 == c1) continue;
      const bool swap = c0->serial > c1->serial;
      ColliderRec* a = swap ? c1 : c0;
      ColliderRec* b = swap ? c0 : c1;
      if (a != lastA || b != lastB) {
        auto [index, inserted] = seenIndex_.TryEmplace(PairKey(a, b), int(seen_.size()));
        if (inserted) seen_.push_back(Seen{a, b, {0, 0, 0}, 0, 0, {}, a->trigger || b->trigger, false});
        lastA = a, lastB = b, lastIndex = index;
      }
      Seen& s = seen_[lastIndex];
      btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
      s.pointSum += point;
      ++s.points;
      s.touching += touching;
      if (s.trigger) continue;
      // Bullet's normal points from body 1 to body 0; ours from b to a.
      btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      if (touching && btFabs(normal.y()) > btScalar(0.5)) s.supports = true;
      s.impulse += ToVec(normal * pt.getAppliedImpulse());
      seenContacts_.push_back(ContactPoint{ToVec(point), ToVec(normal), d, a->collider, b->collider});
      seenOwner_.push_back(lastIndex);
    }
  }
  // Contacts grouped per pair, in the order the pairs were met.
  std::vector<int>& first = seenFirst_;
  first.assign(seen_.size() + 1, 0);
  for (int owner : seenOwner_) ++first[owner + 1];
  for (size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
  eventContacts_.resize(seenContacts_.size());
  std::vector<int>& cursor = seenCursor_;
  cursor.assign(first.begin(), first.end() - 1);
  for (size_t i = 0; i < seenContacts_.size(); ++i) eventContacts_[cursor[seenOwner_[i]]++] = seenContacts_[i];

  for (size_t i = 0; i < seen_.size(); ++i) {
    Seen& s = seen_[i];
    std::uint64_t key = PairKey(s.a, s.b);
    const int found = pairIndex_.Find(key);
    const bool inserted = found < 0;
    if (inserted) {
      if (s.touching == 0) continue;  // near, but never touched: no pair
      pairIndex_.Set(key, int(pairs_.size()));
      pairs_.push_back(PairRec{s.a, s.b, stepIndex, key, s.trigger, s.supports});
    } else {
      pairs_[size_t(found)].lastSeen = stepIndex;
      pairs_[size_t(found)].supports = s.supports;
    }
    btVector3 at = s.pointSum / btScalar(s.points);
    Vector3 relative = ToVec(PointVelocity(s.a, at, stepIndex) - PointVelocity(s.b, at, stepIndex));
    PairEvent e{inserted ? EventType::Enter : EventType::Stay, s.trigger, s.a, s.b, relative, s.impulse,
                first[i], first[i + 1] - first[i]};
    (s.trigger ? triggerEvents_ : collisionEvents_).push_back(e);
  }
}

// Pairs not seen this step have ended, unless both sides sleep (then nothing was checked).
// Pairs with a removed side end without a moment; the other side is woken, since what held
// it up may be gone.
void WorldImpl::SweepPairs() {
  for (size_t i = 0; i < pairs_.size();) {
    PairRec& p = pairs_[i];
    if (p.lastSeen == stepIndex) {
      ++i;
      continue;
    }
    if (p.a->dead || p.b->dead) {
      for (ColliderRec* side : {p.a, p.b})
        if (!side->dead && side->body && side->body->body && side->body->inWorld) Wake(*side->body);
    } else if (!Awake(p.a, stepIndex) && !Awake(p.b, stepIndex)) {
      ++i;
      continue;
    } else {
      PairEvent e{EventType::Exit, p.trigger, p.a, p.b, {}, {}, 0, 0};
      (p.trigger ? triggerEvents_ : collisionEvents_).push_back(e);
    }
    supportChanged_ = supportChanged_ || p.supports;
    // Swap-remove, keeping the index of the pair moved into this slot.
    pairIndex_.Erase(p.key);
    if (i + 1 != pairs_.size()) {
      pairs_[i] = pairs_.back();
      pairIndex_.Set(pairs_[i].key, int(i));
    }
    pairs_.pop_back();
  }
}

void WorldImpl::Deliver() {
  delivering_ = true;
  for (size_t i = 0; i < triggerEvents_.size(); ++i) {
    const PairEvent e = triggerEvents_[i];
    if (!e.a->dead && !e.b->dead) DeliverPair(e, true);
    if (!e.a->dead && !e.b->dead) DeliverPair(e, false);
  }
  for (size_t i = 0; i < collisionEvents_.size(); ++i) {
    const PairEvent e = collisionEvents_[i];
    if (!e.a->dead && !e.b->dead) DeliverPair(e, true);
    if (!e.a->dead && !e.b->dead) DeliverPair(e, false);
  }
  DeliverJointBreaks();
  delivering_ = false;
}

void WorldImpl::DeliverPair(const PairEvent& e, bool sideA) {
  ColliderRec* self = sideA ? e.a : e.b;
  ColliderRec* other = sideA ? e.b : e.a;
  Collider& selfCollider = *self->collider;
  Collider& otherCollider = *other->collider;
  GameObject* targets[2] = {&selfCollider.gameObject(), nullptr};
  if (self->body && &self->body->rigidbody->gameObject() != targets[0]) targets[1] = &self->body->rigidbody->gameObject();

  if (!e.trigger) {
    Collision& c = collision_;
    c.gameObject = &otherCollider.gameObject();
    c.collider = &otherCollider;
    c.rigidbody = other->body ? other->body->rigidbody : nullptr;
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &otherCollider.transform();
    c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    c.impulse = sideA ? e.impulse : -e.impulse;
    c.contacts.assign(eventContacts_.begin() + e.firstContact, eventContacts_.begin() + e.firstContact + e.contactCount);
    if (!sideA)
      for (ContactPoint& p : c.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    receivers_.clear();
    for (auto& component : target->components()) receivers_.push_back(component.get());
    for (Component* r : receivers_) {
      if (!r->isActiveAndEnabled()) continue;
      if (e.trigger) {
        if (e.type == EventType::Enter) r->OnTriggerEnter(otherCollider);
        else if (e.type == EventType::Stay) r->OnTriggerStay(otherCollider);
        else r->OnTriggerExit(otherCollider);
      } else {
        if (e.type == EventType::Enter) r->OnCollisionEnter(collision_);
        else if (e.type == EventType::Stay) r->OnCollisionStay(collision_);
        else r->OnCollisionExit(collision_);
      }
    }
  }
}

}  // namespace rubble::physics_detail
