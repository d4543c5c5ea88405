// Trigger and collision contacts: after each step the touching pairs are read from Bullet's
// manifolds, compared with the pairs of the step before, and the enter/stay/exit hooks run on the
// components of both objects. Hooks may disable or destroy anything; each event checks that its
// pair still exists before it is delivered.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/world_impl.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::ContactPair;
using detail::PairKey;

namespace {

// A collision counts from this close; triggers need a true overlap.
constexpr btScalar kContactSlop = 0.01f;

PairKey keyOf(const ColliderProxy* a, const ColliderProxy* b) {
  return std::less<const ColliderProxy*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

/// The objects that hear about a collider's contacts: its own and, if different, its body's.
std::vector<Ref<GameObject>> listenersOf(Collider& c) {
  std::vector<Ref<GameObject>> out{Ref<GameObject>(c.gameObject())};
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    out.emplace_back(rb->gameObject());
  return out;
}

template <class Call>
void notify(Collider& receiver, Call&& call) {
  for (const Ref<GameObject>& o : listenersOf(receiver)) {
    if (!o) continue;
    std::vector<Ref<Component>> parts;
    for (auto& c : o->components()) parts.emplace_back(c.get());
    for (const Ref<Component>& c : parts)
      if (c && c->isActiveAndEnabled()) call(*c);
  }
}

Vec3 velocityOf(const ColliderProxy& p) {
  if (p.controller) return p.controller->velocity();
  if (p.body) return p.body->preStepVelocity;
  return Vec3(0.0f);
}

Collision collisionWith(const ColliderProxy& other, const ContactPair& pair, bool receiverIsA) {
  Collision c;
  c.collider = other.collider;
  c.gameObject = &other.collider->gameObject();
  c.rigidbody = other.attached;
  c.point = pair.point;
  c.normal = receiverIsA ? pair.normal : -pair.normal;
  const ColliderProxy& self = receiverIsA ? *pair.a : *pair.b;
  c.relativeVelocity = velocityOf(self) - velocityOf(other);
  return c;
}

enum class Event { Enter, Stay };

}  // namespace

detail::ColliderProxy* detail::partOf(const btCollisionObject* o, int index) {
  ObjectTag* t = tagOf(o);
  if (!t) return nullptr;
  if (t->kind == ObjectTag::Kind::Collider) return static_cast<ColliderProxy*>(t);
  auto* b = static_cast<BodyProxy*>(t);
  if (index >= 0 && size_t(index) < b->parts.size()) return b->parts[size_t(index)];
  return b->parts.size() == 1 ? b->parts[0] : nullptr;
}

bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const ObjectTag* ta = tagOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const ObjectTag* tb = tagOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  if (!ta || !tb || !ta->solid || !tb->solid) return false;
  if (ta->isStatic && tb->isStatic) return false;
  if (ta->owner && ta->owner == tb->owner) return false;
  return !impl->layersIgnored(ta->layer, tb->layer);
}

void PhysicsWorld::Impl::rebuildPairIndex() {
  pairIndex.clear();
  for (size_t i = 0; i < pairs.size(); ++i) pairIndex[keyOf(pairs[i].a, pairs[i].b)] = i;
}

void PhysicsWorld::Impl::dispatchContacts() {
  std::vector<ContactPair> next;
  std::unordered_map<PairKey, size_t, detail::PairKeyHash> nextIndex;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderProxy* a = detail::partOf(m->getBody0(), pt.m_index0);
      ColliderProxy* b = detail::partOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b || (a->owner && a->owner == b->owner) || layersIgnored(a->layer, b->layer)) continue;
      bool trigger = a->trigger || b->trigger;
      if (trigger ? pt.getDistance() >= 0 : pt.getDistance() > kContactSlop) continue;
      PairKey key = keyOf(a, b);
      if (nextIndex.count(key)) continue;
      ContactPair pair{a, b, trigger};
      pair.point = detail::toGlm(pt.getPositionWorldOnB());
      pair.normal = detail::toGlm(pt.m_normalWorldOnB);
      // Hooks run on the trigger (or the thing standing still) first, whatever Bullet's order.
      if (b->trigger > a->trigger || (b->trigger == a->trigger && b->isStatic > a->isStatic)) {
        std::swap(pair.a, pair.b);
        pair.normal = -pair.normal;
      }
      if (auto old = pairIndex.find(key); old != pairIndex.end()) pair.entered = pairs[old->second].entered;
      nextIndex[key] = next.size();
      next.push_back(pair);
    }
  }

  std::vector<detail::PendingExit> exits;
  for (const ContactPair& old : pairs)
    if (old.trigger && old.entered && !nextIndex.count(keyOf(old.a, old.b)))
      exits.push_back({Ref<Collider>(old.a->collider), Ref<Collider>(old.b->collider)});
  std::vector<std::pair<PairKey, Event>> events;
  for (const ContactPair& p : next)
    if (!p.entered) events.push_back({keyOf(p.a, p.b), Event::Enter});
    else if (p.trigger) events.push_back({keyOf(p.a, p.b), Event::Stay});
  pairs = std::move(next);
  pairIndex = std::move(nextIndex);

  // Exits of pairs that came apart go to both sides.
  for (const detail::PendingExit& e : exits) {
    if (!e.leaving || !e.other) continue;
    notify(*e.leaving, [&](Component& c) { if (e.other) c.onTriggerExit(*e.other); });
    notify(*e.other, [&](Component& c) { if (e.leaving) c.onTriggerExit(*e.leaving); });
  }
  for (const auto& [key, event] : events) {
    // Look the pair up before each side: a hook may have taken either collider out of the world.
    auto find = [&]() -> ContactPair* {
      auto it = pairIndex.find(key);
      return it == pairIndex.end() ? nullptr : &pairs[it->second];
    };
    for (bool sideA : {true, false}) {
      ContactPair* p = find();
      if (!p) break;
      ColliderProxy& self = sideA ? *p->a : *p->b;
      ColliderProxy& other = sideA ? *p->b : *p->a;
      Collider& otherCollider = *other.collider;
      if (!p->trigger) {
        Collision hit = collisionWith(other, *p, sideA);
        notify(*self.collider, [&](Component& c) { c.onCollisionEnter(hit); });
      } else if (event == Event::Enter) {
        Ref<Collider> ref(otherCollider);
        notify(*self.collider, [&](Component& c) { if (ref) c.onTriggerEnter(*ref); });
      } else {
        Ref<Collider> ref(otherCollider);
        notify(*self.collider, [&](Component& c) { if (ref) c.onTriggerStay(*ref); });
      }
    }
    if (ContactPair* p = find()) p->entered = true;
  }
}

std::vector<detail::PendingExit> PhysicsWorld::Impl::dropPairsOf(ColliderProxy& p) {
  std::vector<detail::PendingExit> exits;
  auto involves = [&](const ContactPair& c) { return c.a == &p || c.b == &p; };
  for (const ContactPair& c : pairs)
    if (involves(c) && c.trigger && c.entered)
      exits.push_back({Ref<Collider>(p.collider), Ref<Collider>(c.a == &p ? c.b->collider : c.a->collider)});
  if (exits.empty() && std::none_of(pairs.begin(), pairs.end(), involves)) return exits;
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), involves), pairs.end());
  rebuildPairIndex();
  return exits;
}

void PhysicsWorld::Impl::deliverExits(const std::vector<detail::PendingExit>& exits) {
  // Only the side still in the world hears it; the leaving collider's own object is switching off,
  // and objects going in the same teardown need no news.
  for (const detail::PendingExit& e : exits) {
    if (!e.leaving || !e.other || !e.other->isActiveAndEnabled() || e.other->gameObject().destroyRequested()) continue;
    notify(*e.other, [&](Component& c) { if (e.leaving) c.onTriggerExit(*e.leaving); });
  }
}

}  // namespace engine
