/*
 * Steps the bodies, resolves their touches and reports them. One simulate call integrates the
 * bodies, tests the colliders pair by pair, pushes solid ones apart, corrects their velocities,
 * and only then tells the listeners. Bodies and colliders are plain pointers in one shared world
 * that does not own them, so they must be removed before they are destroyed. Registering one hooks
 * simulate to the engine's fixed step, and removing the last one drops the hook. The touching
 * pairs are carried from step to step to tell enter from stay.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

// Below this closing speed a touch does not bounce, so resting bodies settle.
constexpr float kBounceThreshold = 0.5f;

using Pair = std::pair<const Collider*, const Collider*>;

struct World {
  Vector3 gravity{0.f, -9.81f, 0.f};
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> colliders;
  std::map<Pair, bool> touching;  // pairs that overlapped in the last step
  Engine* hookEngine = nullptr;
  int hookId = 0;
};

World& world() {
  static World w;
  return w;
}

// Orders the two addresses, so a pair has one key even when the colliders change places in the
// list.
Pair key(const Collider* a, const Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

void ensureHook() {
  World& w = world();
  if (!Engine::exists()) return;
  Engine& e = Engine::current();
  // An engine other than the one hooked before needs a hook of its own.
  if (w.hookEngine == &e && w.hookId) return;
  w.hookEngine = &e;
  w.hookId = e.addHook(Engine::Hook::AfterFixedStep, [] { Physics::simulate(Engine::current().fixedDeltaTime()); });
}

void dropHookWhenIdle() {
  World& w = world();
  if (!w.bodies.empty() || !w.colliders.empty()) return;
  // The id is handed back only to the engine that issued it.
  if (w.hookId && Engine::exists() && &Engine::current() == w.hookEngine) w.hookEngine->removeHook(w.hookId);
  w.hookEngine = nullptr;
  w.hookId = 0;
  w.touching.clear();
}

// Overlap of two world shapes; the normal points from b towards a.
bool overlap(const Collider::Shape& a, const Collider::Shape& b, Vector3& normal, float& depth, Vector3& point) {
  using Kind = Collider::Shape::Kind;
  if (a.kind == Kind::Box && b.kind == Kind::Box) return false;
  if (a.kind == Kind::Box) {
    // Swapping the arguments puts the capsule first. Only the normal depends on the order, so it
    // alone is turned round.
    bool hit = overlap(b, a, normal, depth, point);
    normal = -normal;
    return hit;
  }
  if (b.kind == Kind::Capsule) {
    Vector3 ca, cb;
    shape_math::closestBetweenSegments(a.a, a.b, b.a, b.b, ca, cb);
    Vector3 d = ca - cb;
    float dist = d.magnitude();
    float reach = a.radius + b.radius;
    if (dist >= reach) return false;
    // Coinciding points give no direction to divide out, so up is used. Radii of 0.5 each at
    // distance 0.8 give a depth of 0.2.
    normal = dist > 1e-6f ? d / dist : Vector3::up();
    depth = reach - dist;
    point = cb + normal * b.radius;
    return true;
  }
  // Capsule against box: alternate closest points until they settle.
  Vector3 p = (a.a + a.b) * 0.5f, q;
  for (int i = 0; i < 4; ++i) {
    q = shape_math::closestOnBox(b.center, b.rotation, b.halfExtents, p);
    p = shape_math::closestOnSegment(a.a, a.b, q);
  }
  // The last pass moved p after q was found, so q is brought up to date.
  q = shape_math::closestOnBox(b.center, b.rotation, b.halfExtents, p);
  Vector3 d = p - q;
  float dist = d.magnitude();
  if (dist > 1e-6f) {
    if (dist >= a.radius) return false;
    normal = d / dist;
    depth = a.radius - dist;
    point = q;
    return true;
  }
  // The segment reaches into the box: leave through the nearest face.
  Vector3 local = Quaternion::inverse(b.rotation) * (p - b.center);
  int axis = 0;
  // Finds the face with the least way out. With half extents (2, 1, 2) and local (0, 0.7, 0) the
  // ways are 2, 0.3 and 2, so y wins; a radius of 0.5 then makes the depth 0.8.
  float least = b.halfExtents.x - std::fabs(local.x);
  for (int i = 1; i < 3; ++i) {
    float pen = b.halfExtents[i] - std::fabs(local[i]);
    if (pen < least) {
      least = pen;
      axis = i;
    }
  }
  Vector3 n;
  n[axis] = local[axis] >= 0.f ? 1.f : -1.f;
  normal = b.rotation * n;
  depth = least + a.radius;
  point = p + normal * least;
  return true;
}

// A touch waiting to be reported. Events are queued until all pairs are resolved, so listeners do
// not run in the middle of the pair loop.
struct Event {
  Handle<Collider> a, b;
  Contact forA;
  bool enter;
};

// Reaches the components on the collider's own object only, not those of a body on a parent.
void tell(Collider* self, const Contact& contact, bool enter) {
  for (Component* c : self->object().components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* l = dynamic_cast<ContactListener*>(c)) {
      if (enter)
        l->onContactEnter(contact);
      else
        l->onContactStay(contact);
    }
  }
}

void moveBody(RigidBody* body, Vector3 delta) {
  Transform& t = body->transform();
  t.setPosition(t.position() + delta);
}

}  // namespace

Vector3 Physics::gravity() { return world().gravity; }

void Physics::setGravity(Vector3 g) { world().gravity = g; }

void Physics::add(RigidBody* body) {
  World& w = world();
  if (std::find(w.bodies.begin(), w.bodies.end(), body) == w.bodies.end()) w.bodies.push_back(body);
  ensureHook();
}

void Physics::remove(RigidBody* body) {
  World& w = world();
  w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), body), w.bodies.end());
  dropHookWhenIdle();
}

void Physics::add(Collider* collider) {
  World& w = world();
  if (std::find(w.colliders.begin(), w.colliders.end(), collider) == w.colliders.end()) w.colliders.push_back(collider);
  ensureHook();
}

void Physics::remove(Collider* collider) {
  World& w = world();
  w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), collider), w.colliders.end());
  // Forgetting the pairs makes a collider that is enabled again report enter, not stay.
  for (auto it = w.touching.begin(); it != w.touching.end();)
    it = (it->first.first == collider || it->first.second == collider) ? w.touching.erase(it) : std::next(it);
  dropHookWhenIdle();
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  for (Collider* c : world().colliders) {
    RaycastHit h;
    // Until something is found, hit holds the caller's old content and must not be compared. At
    // equal distance the collider registered earlier wins.
    if (c->raycast(ray, h, maxDistance) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

void Physics::simulate(float dt) {
  World& w = world();
  if (!(dt > 0.f)) return;
  std::vector<RigidBody*> bodies = w.bodies;
  for (RigidBody* b : bodies) b->integrate(dt);

  std::vector<Event> events;
  std::map<Pair, bool> now;
  std::vector<Collider*> colliders = w.colliders;
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      Collider* a = colliders[i];
      Collider* b = colliders[j];
      RigidBody* ba = a->attachedRigidBody();
      RigidBody* bb = b->attachedRigidBody();
      if (!ba && !bb) continue;  // static scenery never touches static scenery
      // Colliders of one object or one body move together and must not push each other.
      if (&a->object() == &b->object() || (ba && ba == bb)) continue;
      Vector3 normal, point;
      float depth = 0.f;
      // Shapes are taken anew for each pair, because resolving an earlier pair may have moved a
      // body.
      if (!overlap(a->worldShape(), b->worldShape(), normal, depth, point)) continue;

      Vector3 va = ba ? ba->velocity() : Vector3{}, vb = bb ? bb->velocity() : Vector3{};
      Vector3 relative = va - vb;
      if (!a->isTrigger() && !b->isTrigger()) {
        // Inverse mass 0 stands for something that cannot be pushed: a kinematic body or no body.
        // If both are 0, the touch is still reported but nothing moves.
        float ia = (ba && !ba->isKinematic()) ? 1.f / ba->mass() : 0.f;
        float ib = (bb && !bb->isKinematic()) ? 1.f / bb->mass() : 0.f;
        float sum = ia + ib;
        if (sum > 0.f) {
          // The lighter body yields more: with masses 1 and 3, a moves by 3/4 of the depth and b
          // by 1/4.
          if (ia > 0.f) moveBody(ba, normal * (depth * ia / sum));
          if (ib > 0.f) moveBody(bb, normal * (-depth * ib / sum));
          float vn = Vector3::dot(relative, normal);
          // Only approaching bodies get an impulse; a pair already moving apart keeps its
          // velocities.
          if (vn < 0.f) {
            float e = -vn < kBounceThreshold ? 0.f : (a->material().bounciness + b->material().bounciness) * 0.5f;
            // Mass 1 against a fixed wall with vn = -4 and e = 0.5 gives j = 6, so the body leaves
            // at 2.
            float j = -(1.f + e) * vn / sum;
            Vector3 tangent = relative - normal * vn;
            Vector3 impulse = normal * j;
            float ts = tangent.magnitude();
            if (ts > 1e-6f) {
              float mu = (a->material().dynamicFriction + b->material().dynamicFriction) * 0.5f;
              // ts / sum would stop the sliding entirely, and mu * j caps it. With sum 1, mu 0.5
              // and j 6 the cap is 3: a slide of 2 stops, one of 5 drops to 2.
              float jt = std::min(ts / sum, mu * j);
              impulse -= tangent / ts * jt;
            }
            if (ia > 0.f) ba->setVelocity(va + impulse * ia);
            if (ib > 0.f) bb->setVelocity(vb - impulse * ib);
          }
        }
      }
      Pair k = key(a, b);
      now[k] = true;
      Contact c;
      c.thisCollider = a;
      c.otherCollider = b;
      c.point = point;
      c.normal = normal;
      c.separation = -depth;
      c.relativeVelocity = relative;
      // The old set is still in place here, so a pair absent from it has just begun to touch.
      events.push_back({a, b, c, w.touching.count(k) == 0});
    }
  }
  // Must come before the listeners run: a collider they remove is then erased from the new set and
  // does not come back with it.
  w.touching = std::move(now);

  // Listeners may destroy or disable what they touch; each event checks its colliders first.
  for (Event& e : events) {
    if (!e.a || !e.b) continue;
    tell(e.a.get(), e.forA, e.enter);
    if (!e.a || !e.b) continue;
    // The same touch seen from b: normal and relative velocity flip, while point and separation
    // stay.
    Contact forB = e.forA;
    forB.thisCollider = e.b.get();
    forB.otherCollider = e.a.get();
    forB.normal = -e.forA.normal;
    forB.relativeVelocity = -e.forA.relativeVelocity;
    tell(e.b.get(), forB, e.enter);
  }
}

}  // namespace engine
