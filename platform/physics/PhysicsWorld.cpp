#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <typeinfo>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <set>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {
namespace {

constexpr float kCornerEpsilon = 1e-4f;  // world units; smaller changes keep the fixture
constexpr float kMinEdge = 0.01f;        // Box2D welds shorter edges; such boxes stay out
constexpr float kLongestRay = 1e4f;
constexpr float kTwoPi = 6.28318530718f;

// World x, y and z rotation (radians) of an object; the rotation ignores scale, so a mirrored object
// keeps its angle.
glm::vec3 poseOf(const SceneObject& o) {
  glm::vec3 p = o.position();
  glm::vec3 x = o.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return {p.x, p.y, std::atan2(x.y, x.x)};
}

// Within half a turn the remainder is the difference itself (exactly so), so most calls skip it.
float angleDiff(float a, float b) {
  const float d = a - b;
  return std::abs(d) <= kTwoPi * 0.5f ? d : std::remainder(d, kTwoPi);
}

// Exactly: a parent that creeps by less than any tolerance per step must still carry its bodies.
bool samePose(const glm::vec3& a, const glm::vec3& b) { return a.x == b.x && a.y == b.y && angleDiff(a.z, b.z) == 0.0f; }

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

int rankOf(const std::map<const SceneObject*, int>& ranks, const SceneObject* o) {
  auto it = ranks.find(o);
  return it == ranks.end() ? -1 : it->second;
}

bool sendable(const std::shared_ptr<Component>& c) { return c && !c->isDestroyed() && c->gameObject(); }

// Marked for destruction (itself or an ancestor): it is going away at the end of this frame.
bool dying(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p->destroyPending()) return true;
  return false;
}

// A walk over many states asks for the components' fields (spread over the heap) a few states ahead,
// so that their cache misses overlap rather than come one after another. Fewer states stay in the
// cache from step to step and are walked plainly.
constexpr size_t kAhead = 8, kWalkAheadFrom = 4096;
template <class State, class Each>
void walkAhead(const std::vector<State*>& states, Each&& each) {
  const size_t n = states.size(), ahead = n >= kWalkAheadFrom ? n - kAhead : 0;
  size_t i = 0;
  for (; i < ahead; ++i) {
    __builtin_prefetch(states[i + kAhead]->fields);
    __builtin_prefetch(states[i + kAhead]->fields + 32);
    each(*states[i]);
  }
  for (; i < n; ++i) each(*states[i]);
}

template <class T>
BodyParams paramsOf(const PhysicsBody& b) {
  return static_cast<const T&>(b).T::internalParams();
}
template <class T>
void writeVelocityOf(PhysicsBody& b, glm::vec2 v, float w) {
  static_cast<T&>(b).T::internalWriteBack(v, w);
}

}  // namespace

class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.contactBegan(c); }
  void EndContact(b2Contact* c) override { w_.contactEnded(c); }

 private:
  PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(Engine& engine, glm::vec2 gravity)
    : engine_(engine),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(toB2(gravity))) {
  // Contacts must follow objects moved by code at once; the rooms are small, sleeping buys nothing.
  world_->SetAllowSleeping(false);
  world_->SetContinuousPhysics(false);
  world_->SetContactListener(listener_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
  worlds().push_back(this);
  SceneObject::internalSetPoseFlush(&PhysicsWorld::flushAll);
}

PhysicsWorld::~PhysicsWorld() {
  for (BodyState* b : pending_)
    if (SceneObject* o = b->comp->gameObject()) o->internalClearPosePending();
  auto& all = worlds();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  world_->SetContactListener(nullptr);
  for (auto& [k, b] : bodies_) b.comp->internalSetWorld(nullptr);
  for (auto& [k, c] : colliders_) c.comp->internalSetWorld(nullptr);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addBody(PhysicsBody& b) {
  if (b.internalWorld() == this) return;
  BodyState s;
  s.comp = &b;
  s.object = b.gameObject();
  s.fields = reinterpret_cast<const char*>(&b);
  if (typeid(b) == typeid(Rigidbody2D)) {
    s.fields = reinterpret_cast<const char*>(&static_cast<Rigidbody2D&>(b).velocity);
    s.readParams = &paramsOf<Rigidbody2D>;
    s.writeVelocity = &writeVelocityOf<Rigidbody2D>;
  } else if (typeid(b) == typeid(Rigidbody3D)) {
    s.readParams = &paramsOf<Rigidbody3D>;
    s.writeVelocity = &writeVelocityOf<Rigidbody3D>;
  } else {
    s.readParams = [](const PhysicsBody& c) { return c.internalParams(); };
    s.writeVelocity = [](PhysicsBody& c, glm::vec2 v, float w) { c.internalWriteBack(v, w); };
  }
  BodyState& added = bodies_[b.internalOrder()] = s;
  added.massSlot = massQueue_.size();
  massQueue_.push_back(&added);  // a new body is due its mass
  listsStale_ = true;
  b.internalSetWorld(this);
}

void PhysicsWorld::addCollider(PhysicsCollider& c) {
  if (c.internalWorld() == this) return;
  ColliderState s;
  s.comp = &c;
  s.object = c.gameObject();
  s.readFields = fieldsReader(c);
  s.fields = reinterpret_cast<const char*>(&c.friction);
  s.order = c.internalOrder();
  colliders_[c.internalOrder()] = s;
  listsStale_ = true;
  c.internalSetWorld(this);
}

PhysicsWorld::FieldsReader PhysicsWorld::fieldsReader(const PhysicsCollider& c) {
  if (typeid(c) == typeid(BoxCollider2D))
    return [](const PhysicsCollider& pc) {
      auto& b = static_cast<const BoxCollider2D&>(pc);
      return ColliderFields{b.isTrigger, b.friction, b.bounciness, b.offset, b.size, b.size == glm::vec2(0.0f)};
    };
  return [](const PhysicsCollider& pc) {
    return ColliderFields{pc.internalTrigger(), pc.friction, pc.bounciness, pc.internalCentre(), pc.internalSize()};
  };
}

// The object's size, read again only after some object's size was set (it lies apart from all else
// a step reads of the object).
glm::vec2 PhysicsWorld::objectSize(ColliderState& c, const SceneObject& o) {
  if (c.objectSizeStamp != SceneObject::sizeStamp()) {
    c.objectSize = o.size();
    c.objectSizeStamp = SceneObject::sizeStamp();
  }
  return c.objectSize;
}

void PhysicsWorld::removeBody(PhysicsBody& b) {
  auto it = bodies_.find(b.internalOrder());
  if (it == bodies_.end() || it->second.comp != &b) return;
  if (it->second.pending) SceneObject::flushPendingPoses();  // its pose is written as it was
  unqueueMass(it->second);
  std::vector<std::shared_ptr<Component>> hosted;
  if (b2Body* body = it->second.body) {
    for (ColliderState* c : hostedBy(body)) hosted.push_back(c->comp->shared_from_this());
    world_->DestroyBody(body);
  }
  bodies_.erase(it);
  listsStale_ = true;
  b.internalSetWorld(nullptr);
  // Its colliders become static or join another body at the next sync; what they touched ends now.
  for (auto& h : hosted)
    if (!h->isDestroyed()) endContactsOf(static_cast<PhysicsCollider&>(*h));
}

void PhysicsWorld::removeCollider(PhysicsCollider& c) {
  auto it = colliders_.find(c.internalOrder());
  if (it == colliders_.end() || it->second.comp != &c) return;
  auto keep = c.shared_from_this();
  dropFixture(it->second);
  colliders_.erase(it);
  listsStale_ = true;
  c.internalSetWorld(nullptr);
  endContactsOf(c);
}

void PhysicsWorld::forget(Component& comp) {
  if (auto* b = dynamic_cast<PhysicsBody*>(&comp)) {
    auto it = bodies_.find(b->internalOrder());
    if (it != bodies_.end() && it->second.comp == b) {
      unqueueMass(it->second);
      if (it->second.pending) {  // going without its hooks: its pose is not written any more
        pending_.erase(std::remove(pending_.begin(), pending_.end(), &it->second), pending_.end());
        if (SceneObject* o = b->gameObject()) o->internalClearPosePending();
      }
      if (b2Body* body = it->second.body) {
        hostedBy(body);
        world_->DestroyBody(body);
      }
      bodies_.erase(it);
      listsStale_ = true;
    }
    b->internalSetWorld(nullptr);
  } else if (auto* c = dynamic_cast<PhysicsCollider*>(&comp)) {
    auto it = colliders_.find(c->internalOrder());
    if (it != colliders_.end() && it->second.comp == c) {
      dropFixture(it->second);
      colliders_.erase(it);
      listsStale_ = true;
    }
    for (const PairKey& k : pairKeysOf(c->internalOrder())) erasePair(pairs_.find(k));
    c->internalSetWorld(nullptr);
  }
}

// The colliders whose fixtures are on the body, in registration order; their fixtures go with it.
std::vector<PhysicsWorld::ColliderState*> PhysicsWorld::hostedBy(b2Body* body) {
  std::vector<ColliderState*> out;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = static_cast<ColliderState*>(reinterpret_cast<ColliderOrder*>(f->GetUserData().pointer));
    if (c && c->fixture == f) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const ColliderState* a, const ColliderState* b) { return a->order < b->order; });
  for (ColliderState* c : out) c->fixture = nullptr, c->hostBody = nullptr;
  return out;
}

void PhysicsWorld::addForce(PhysicsBody& b, glm::vec2 force) {
  auto it = bodies_.find(b.internalOrder());
  if (it != bodies_.end()) it->second.pendingForce += force;
}

// ---------------------------------------------------------------- catching up with the scene

void PhysicsWorld::sync() {
  if (syncing_) return;
  syncing_ = true;
  if (listsStale_) {
    bodyList_.clear();
    colliderList_.clear();
    for (auto& [k, b] : bodies_) bodyList_.push_back(&b);
    for (auto& [k, c] : colliders_) colliderList_.push_back(&c);
    listsStale_ = false;
  }
  walkAhead(bodyList_, [this](BodyState& b) { syncBody(b); });
  walkAhead(colliderList_, [this](ColliderState& c) { syncCollider(c); });
  std::vector<BodyState*> due;
  due.swap(massQueue_);
  for (BodyState* b : due) {
    if (!b) continue;  // left the world
    if (b->body) {
      applyMass(*b);
    } else {
      b->massSlot = massQueue_.size();  // its Box2D body comes with a later sync
      massQueue_.push_back(b);
    }
  }
  if (massQueue_.empty()) massQueue_.swap(due), massQueue_.clear();
  syncing_ = false;
}

// The object's pose, computed again only when its world values changed.
const glm::vec3& PhysicsWorld::poseNow(BodyState& b, const SceneObject& o) {
  const uint64_t stamp = o.worldStamp();
  if (b.poseStamp != stamp) {
    b.pose = poseOf(o);
    b.poseStamp = stamp;
  }
  return b.pose;
}

void PhysicsWorld::syncBody(BodyState& b) {
  SceneObject* o = b.object;
  assert(o == b.comp->gameObject());
  if (!o) return;
  const BodyParams p = b.readParams(*b.comp);
  if (!b.body) {
    createBody(b, *o, p);
  } else {
    if (!b.pending) teleportIfMoved(b, *o);
    if (!(p == b.seen)) {  // the settings as they were after the last step need nothing
      updateBody(b, p);
      b.seen = p;
    }
  }
  if (p.mass != b.appliedMass) markMass(b);
  if (b.pendingForce != glm::vec2(0.0f)) {
    if (b.body->GetType() == b2_dynamicBody && b.body->IsEnabled())
      b.body->ApplyForceToCenter(toB2(b.pendingForce), true);
    b.pendingForce = glm::vec2(0.0f);
  }
}

void PhysicsWorld::createBody(BodyState& b, SceneObject& o, const BodyParams& p) {
  const glm::vec3 pose = poseNow(b, o);
  b2BodyDef d;
  d.type = p.kinematic ? b2_kinematicBody : b2_dynamicBody;
  d.position.Set(pose.x, pose.y);
  d.angle = pose.z;
  d.linearVelocity = toB2(p.velocity);
  d.angularVelocity = glm::radians(p.angularVelocity);
  d.gravityScale = p.gravityScale;
  d.linearDamping = p.linearDamping;
  d.angularDamping = p.angularDamping;
  d.fixedRotation = p.fixedRotation;
  d.enabled = p.simulated;
  d.allowSleep = false;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&b);  // map nodes stay put
  b.body = world_->CreateBody(&d);
  b.seen = p;
  b.lastPose = pose;
  b.lastVelocity = p.velocity;
  b.lastAngularVelocity = p.angularVelocity;
  markMass(b);
}

// Moved, rotated or reparented by code since the body last wrote back: teleport. An object whose world
// values were not recomputed since its pose was last read has not moved, nor has one whose pose still
// waits in the body (any change to a transform writes it first).
void PhysicsWorld::teleportIfMoved(BodyState& b, SceneObject& o) {
  if (b.pending || b.poseStamp == o.worldStamp()) return;
  const glm::vec3& pose = poseNow(b, o);
  if (!samePose(pose, b.lastPose)) {
    b.body->SetTransform(b2Vec2(pose.x, pose.y), pose.z);
    b.lastPose = pose;
  }
}

void PhysicsWorld::updateBody(BodyState& b, const BodyParams& p) {
  const b2BodyType type = p.kinematic ? b2_kinematicBody : b2_dynamicBody;
  if (b.body->GetType() != type) {
    b.body->SetType(type);
    markMass(b);
  }
  if (p.velocity != b.lastVelocity) {
    b.body->SetLinearVelocity(toB2(p.velocity));
    b.lastVelocity = p.velocity;
  }
  if (p.angularVelocity != b.lastAngularVelocity) {
    b.body->SetAngularVelocity(glm::radians(p.angularVelocity));
    b.lastAngularVelocity = p.angularVelocity;
  }
  b.body->SetGravityScale(p.gravityScale);
  b.body->SetLinearDamping(p.linearDamping);
  b.body->SetAngularDamping(p.angularDamping);
  if (b.body->IsFixedRotation() != p.fixedRotation) {
    b.body->SetFixedRotation(p.fixedRotation);
    markMass(b);
  }
  if (b.body->IsEnabled() != p.simulated) b.body->SetEnabled(p.simulated);
}

void PhysicsWorld::syncCollider(ColliderState& c) {
  SceneObject* o = c.object;
  assert(o == c.comp->gameObject());
  if (!o) return dropFixture(c);
  b2Body* target = hostOf(c);
  ColliderFields f = c.readFields(*c.comp);
  if (f.objectSized) f.size = objectSize(c, *o);
  const bool sensor = f.trigger;
  const float friction = std::max(f.friction, 0.0f), restitution = std::clamp(f.bounciness, 0.0f, 1.0f);
  const glm::vec2 centre = f.centre, size = f.size;
  const bool same = c.fixture && c.hostBody == target && c.sensor == sensor;
  // Its body's pose still waits to be written, so nothing moved the box in the body's frame.
  if (same && c.roomy && target != ground_ && (c.link == target ? c.linkState : bodyStateOf(target))->pending &&
      centre == c.madeCentre && size == c.madeSize)
    return applyMaterial(c, target, friction, restitution);
  BoxWanted w;
  w.target = target;
  w.sensor = sensor;
  w.friction = friction;
  w.restitution = restitution;
  w.centre = centre;
  w.size = size;
  w.stamp = o->worldStamp();
  if (target != ground_) {
    const b2Transform& xf = target->GetTransform();
    w.host = {xf.p.x, xf.p.y, xf.q.s, xf.q.c};
  }
  // Nothing the box depends on changed (a static box that stayed, most of all): keep the fixture.
  if (same && c.checkedStamp == w.stamp && c.checkedCentre == centre && c.checkedSize == size && c.checkedHost == w.host)
    return applyMaterial(c, target, friction, restitution);
  rebuildIfMoved(c, *o, w, same);
}

void PhysicsWorld::rebuildIfMoved(ColliderState& c, const SceneObject& o, const BoxWanted& w, bool same) {
  const BoxFrame frame = frameOf(o, w.target);
  if (same && keptInFrame(c, w, frame)) return applyMaterial(c, w.target, w.friction, w.restitution);
  std::array<glm::vec2, 4> corners;
  const bool valid = boxCorners(frame, w.centre, w.size, corners);
  if (c.fixture) {
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
      glm::vec2 d = corners[i] - c.corners[i];
      if (glm::dot(d, d) > kCornerEpsilon * kCornerEpsilon) moved = true;
    }
    if (moved || !valid || !same) dropFixture(c);
  }
  if (valid) noteChecked(c, w);
  if (c.fixture) return applyMaterial(c, w.target, w.friction, w.restitution);
  if (valid) makeFixture(c, w, frame, corners);
}

// A box carried along by its body keeps its place in the body's frame: when the frame moved so little
// that no corner can be off by half the tolerance, the fixture stands as it is.
bool PhysicsWorld::keptInFrame(ColliderState& c, const BoxWanted& w, const BoxFrame& frame) {
  if (!c.roomy || w.centre != c.madeCentre || w.size != c.madeSize) return false;
  const float bound = glm::length(frame.x - c.made.x) * c.reach.x + glm::length(frame.y - c.made.y) * c.reach.y +
                      glm::length(frame.origin - c.made.origin);
  if (bound > kCornerEpsilon * 0.5f) return false;
  noteChecked(c, w);
  return true;
}

void PhysicsWorld::noteChecked(ColliderState& c, const BoxWanted& w) {
  c.checkedStamp = w.stamp;
  c.checkedCentre = w.centre;
  c.checkedSize = w.size;
  c.checkedHost = w.host;
}

void PhysicsWorld::makeFixture(ColliderState& c, const BoxWanted& w, const BoxFrame& frame,
                               const std::array<glm::vec2, 4>& corners) {
  b2PolygonShape shape;
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = toB2(corners[i]);
  shape.Set(pts, 4);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1.0f;
  fd.friction = w.friction;
  fd.restitution = w.restitution;
  fd.isSensor = w.sensor;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<ColliderOrder*>(&c));  // map nodes stay put
  c.fixture = w.target->CreateFixture(&fd);
  c.hostBody = w.target;
  c.corners = corners;
  c.made = frame;
  c.madeCentre = w.centre;
  c.madeSize = w.size;
  c.reach = glm::max(glm::abs(w.centre - w.size * 0.5f), glm::abs(w.centre + w.size * 0.5f));
  const glm::vec2 u = corners[1] - corners[0], v = corners[3] - corners[0];
  const float edge = 2.0f * kMinEdge;
  c.roomy = glm::dot(u, u) >= edge * edge && glm::dot(v, v) >= edge * edge && std::abs(cross(u, v)) >= edge * edge;
  c.sensor = w.sensor;
  c.friction = w.friction;
  c.restitution = w.restitution;
  if (BodyState* bs = bodyStateOf(w.target)) markMass(*bs);
}

// The Box2D body a collider's fixture belongs on: its body's, else the shared ground.
b2Body* PhysicsWorld::findHost(ColliderState& c) {
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  b2Body* found = ground_;
  BodyState* state = nullptr;
  bool settled = true;
  if (PhysicsBody* host = c.comp->internalBody()) {
    auto it = bodies_.find(host->internalOrder());
    if (it != bodies_.end() && it->second.body)
      found = it->second.body, state = &it->second;
    else
      settled = false;  // its Box2D body comes with the next sync
  }
  c.link = settled ? found : nullptr;
  c.linkState = settled ? state : nullptr;
  c.linkHierarchy = hierarchy;
  c.linkBodies = bodies;
  return found;
}

// The box's corners in the host's frame (world coordinates for the ground); false when the box is too
// small for Box2D or not finite.
PhysicsWorld::BoxFrame PhysicsWorld::frameOf(const SceneObject& o, b2Body* target) const {
  // The object's x and y axes and origin in the world (local z = 0), then in the body's frame.
  const glm::mat4& m = o.worldMatrix();
  b2Vec2 ax(m[0].x, m[0].y), ay(m[1].x, m[1].y), origin(m[3].x, m[3].y);
  if (target != ground_) {
    const b2Transform& f = target->GetTransform();
    ax = b2MulT(f.q, ax);
    ay = b2MulT(f.q, ay);
    origin = b2MulT(f, origin);
  }
  return {{ax.x, ax.y}, {ay.x, ay.y}, {origin.x, origin.y}};
}

bool PhysicsWorld::boxCorners(const BoxFrame& f, glm::vec2 centre, glm::vec2 size,
                              std::array<glm::vec2, 4>& corners) {
  const glm::vec2 h = size * 0.5f;
  const glm::vec2 local[4] = {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y),
                              centre + glm::vec2(h.x, h.y), centre + glm::vec2(-h.x, h.y)};
  bool valid = true;
  for (int i = 0; i < 4; ++i) {
    corners[i] = f.origin + f.x * local[i].x + f.y * local[i].y;
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) valid = false;
  }
  glm::vec2 u = corners[1] - corners[0], v = corners[3] - corners[0];
  return valid && glm::dot(u, u) >= kMinEdge * kMinEdge && glm::dot(v, v) >= kMinEdge * kMinEdge &&
         std::abs(cross(u, v)) >= kMinEdge * kMinEdge;
}

// Friction and bounciness changed on a kept fixture: set them, and touching pairs mix them afresh.
void PhysicsWorld::setMaterial(ColliderState& c, b2Body* target, float friction, float restitution) {
  c.fixture->SetFriction(friction);
  c.fixture->SetRestitution(restitution);
  c.friction = friction;
  c.restitution = restitution;
  for (b2ContactEdge* e = target->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == c.fixture || e->contact->GetFixtureB() == c.fixture) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
}

void PhysicsWorld::dropFixture(ColliderState& c) {
  if (!c.fixture) return;
  if (BodyState* bs = bodyStateOf(c.hostBody)) markMass(*bs);
  c.hostBody->DestroyFixture(c.fixture);
  c.fixture = nullptr;
  c.hostBody = nullptr;
}

void PhysicsWorld::markMass(BodyState& b) {
  if (b.massDirty) return;  // queued already
  b.massDirty = true;
  b.massSlot = massQueue_.size();
  massQueue_.push_back(&b);
}

void PhysicsWorld::unqueueMass(BodyState& b) {
  if (b.massDirty && b.massSlot < massQueue_.size() && massQueue_[b.massSlot] == &b) massQueue_[b.massSlot] = nullptr;
}

void PhysicsWorld::applyMass(BodyState& b) {
  if (!b.body || !b.massDirty) return;
  b.massDirty = false;
  BodyParams p = b.comp->internalParams();
  b.appliedMass = p.mass;
  b.body->ResetMassData();
  if (b.body->GetType() != b2_dynamicBody || !b.body->GetFixtureList()) return;
  b2MassData md;
  b.body->GetMassData(&md);
  if (md.mass <= 0.0f) return;
  // Box2D derives mass from area; the content sets it per body, as the inertia follows.
  float mass = std::max(p.mass, 1e-4f);
  md.I *= mass / md.mass;
  md.mass = mass;
  b.body->SetMassData(&md);
}

PhysicsWorld::BodyState* PhysicsWorld::bodyStateOf(b2Body* body) {
  if (!body || body == ground_) return nullptr;
  return reinterpret_cast<BodyState*>(body->GetUserData().pointer);
}

PhysicsCollider* PhysicsWorld::colliderOf(b2Fixture* f) const {
  // A fixture lives no longer than the state that made it (it goes first).
  const auto* c = static_cast<const ColliderState*>(reinterpret_cast<const ColliderOrder*>(f->GetUserData().pointer));
  return c && c->fixture == f ? c->comp : nullptr;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dt) {
  sync();
  world_->Step(dt, 8, 3);
  writeBack();
  collectContacts();
}

// Deepest objects first: a body is written back in its parent's frame as it was during the step, so a
// parent written (or moved) after it carries it along, whatever order the bodies came in.
const std::vector<PhysicsWorld::BodyState*>& PhysicsWorld::writeOrder() {
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  if (orderHierarchy_ == hierarchy && orderBodies_ == bodies) return order_;
  std::vector<std::pair<int, BodyState*>> byDepth;
  for (auto& [k, b] : bodies_) {
    int depth = 0;
    for (const SceneObject* o = b.comp->gameObject(); o; o = o->parent()) ++depth;
    byDepth.emplace_back(-depth, &b);
  }
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  order_.clear();
  for (auto& [d, b] : byDepth) order_.push_back(b);
  orderHierarchy_ = hierarchy;
  orderBodies_ = bodies;
  return order_;
}

// Velocities go to the components at once; a pose waits in its body until something reads or changes
// a transform (most steps of a pile nobody looks at), unless the write itself would need a look at the
// scene to be the same.
void PhysicsWorld::writeBack() {
  walkAhead(writeOrder(), [this](BodyState& b) {
    if (!b.body || !b.body->IsEnabled() || b.body->GetType() == b2_staticBody) return;
    SceneObject* o = b.object;
    if (!o) return;
    const glm::vec2 v = fromB2(b.body->GetLinearVelocity());
    const float w = glm::degrees(b.body->GetAngularVelocity());
    b.writeVelocity(*b.comp, v, w);
    b.lastVelocity = b.seen.velocity = v;
    b.lastAngularVelocity = b.seen.angularVelocity = w;
    if (b.pending) return;
    if (!lazyPose(*o)) return writePose(b, *o);
    b.pending = true;
    pending_.push_back(&b);
    o->internalMarkPosePending();  // stays marked while it waits
  });
}

// A pose may wait on an object with nothing below it (a body there is written in this object's frame as
// it was in the step) whose parent neither shears nor stretches one way more than another (boxes keep
// their shape in their body's frame as it turns): nothing needs it until something reads it.
bool PhysicsWorld::lazyPose(const SceneObject& o) {
  if (!o.children().empty()) return false;
  const SceneObject* parent = o.parent();
  if (!parent) return true;
  if (parent->internalPosePending()) return false;
  const glm::mat4& m = parent->worldMatrix();
  const float xx = m[0].x * m[0].x + m[0].y * m[0].y, yy = m[1].x * m[1].x + m[1].y * m[1].y;
  const float xy = m[0].x * m[1].x + m[0].y * m[1].y;
  return std::abs(xx - yy) <= 1e-6f * xx && std::abs(xy) <= 1e-6f * xx && m[0].z == 0.0f && m[1].z == 0.0f;
}

void PhysicsWorld::writePose(BodyState& b, SceneObject& o) {
  glm::vec2 p = fromB2(b.body->GetPosition());
  float angle = b.body->GetAngle();
  const glm::vec3 cur = poseNow(b, o);
  if (p.x != cur.x || p.y != cur.y) o.setPosition(glm::vec3(p, o.position().z));
  float turn = angleDiff(angle, cur.z);
  if (std::abs(turn) > 1e-7f) o.setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * o.rotation());
  b.lastPose = poseNow(b, o);
}

// Writes the waiting poses in the order of the step.
void PhysicsWorld::flushPoses() {
  if (pending_.empty()) return;
  std::vector<BodyState*> due;
  due.swap(pending_);
  for (BodyState* b : due) {
    b->pending = false;
    if (SceneObject* o = b->comp->gameObject()) {
      o->internalClearPosePending();
      if (b->body) writePose(*b, *o);
    }
  }
  due.clear();
  if (pending_.empty()) pending_.swap(due);
}

void PhysicsWorld::flushAll() {
  for (PhysicsWorld* w : worlds()) w->flushPoses();
}

std::vector<PhysicsWorld*>& PhysicsWorld::worlds() {
  static std::vector<PhysicsWorld*> all;
  return all;
}

// ---------------------------------------------------------------- contacts

namespace {
uint64_t orderOf(b2Fixture* f) { return reinterpret_cast<const PhysicsWorld::ColliderOrder*>(f->GetUserData().pointer)->order; }
}  // namespace

// Box2D calls these while it steps (and ends contacts when fixtures or bodies go); the table takes
// note, and the events go out after the step.
void PhysicsWorld::contactBegan(b2Contact* contact) {
  b2Fixture *fa = contact->GetFixtureA(), *fb = contact->GetFixtureB();
  uint64_t ia = orderOf(fa), ib = orderOf(fb);
  if (ia == ib) return;
  if (ia > ib) std::swap(fa, fb), std::swap(ia, ib);
  const PairKey k{ia, ib, fa->IsSensor() || fb->IsSensor()};
  auto [it, added] = pairs_.try_emplace(k);
  Pair& p = it->second;
  if (added) {
    PhysicsCollider* a = colliderOf(fa);
    PhysicsCollider* b = colliderOf(fb);
    if (!a || !b) {
      pairs_.erase(it);
      return;
    }
    p.a = a->shared_from_this();
    p.b = b->shared_from_this();
    bySecond_.emplace(ib, ia, std::get<2>(k));
    p.stayHooks = a->internalHookBit(ContactPhase::Stay, std::get<2>(k)) || b->internalHookBit(ContactPhase::Stay, std::get<2>(k));
  }
  ++p.contacts;
  if (!p.flagged) p.flagged = true, flagged_.push_back(k);
}

void PhysicsWorld::contactEnded(b2Contact* contact) {
  b2Fixture *fa = contact->GetFixtureA(), *fb = contact->GetFixtureB();
  uint64_t ia = orderOf(fa), ib = orderOf(fb);
  if (ia > ib) std::swap(ia, ib);
  auto it = pairs_.find(PairKey{ia, ib, fa->IsSensor() || fb->IsSensor()});
  if (it == pairs_.end()) return;
  Pair& p = it->second;
  if (p.contacts > 0) --p.contacts;
  if (!p.flagged) p.flagged = true, flagged_.push_back(it->first);
}

void PhysicsWorld::collectContacts() {
  // Only the pairs Box2D began or ended contacts of can have begun or ended.
  std::vector<PairKey> flagged;
  std::vector<std::pair<PairKey, Pair*>> begun;
  std::vector<std::pair<PairKey, Pair>> ended;
  std::vector<std::pair<PairKey, Pair*>> stays;
  flagged.swap(flagged_);
  begun.swap(begun_);
  ended.swap(ended_);
  stays.swap(stays_);
  settleFlagged(flagged, begun, ended);
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  const bool skipped = gatherStays(stays, begun);
  const uint64_t erasures = pairErasures_;  // the snapshot holds while no pair leaves the table
  if (!quiet_) {
    for (auto& [k, p] : ended) deliverEnd(k, p);
    for (auto& [k, pp] : begun) bothSides(k, pp, erasures, ContactPhase::Begin);
    deliverStays(stays, erasures);
    // Settled pairs were left out; a link that changed meanwhile gives them new listeners to note.
    if (skipped && (hierarchy != SceneObject::hierarchyStamp() || bodies != PhysicsBody::internalLinkStamp()))
      noteSettled(begun);
  }
  watchBegun(begun, erasures);
  flagged.clear();
  begun.clear();
  ended.clear();
  stays.clear();
  if (flagged_.empty()) flagged_.swap(flagged);
  begun_.swap(begun);
  ended_.swap(ended);
  stays_.swap(stays);
}

// The flagged pairs that began touching join `begun`; those that ended leave the table for `ended`.
void PhysicsWorld::settleFlagged(std::vector<PairKey>& flagged, std::vector<std::pair<PairKey, Pair*>>& begun,
                                 std::vector<std::pair<PairKey, Pair>>& ended) {
  std::sort(flagged.begin(), flagged.end());
  flagged.erase(std::unique(flagged.begin(), flagged.end()), flagged.end());
  for (const PairKey& k : flagged) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    p.flagged = false;
    if (p.contacts > 0) {
      if (!p.known) {
        p.known = true;
        p.fresh = true;
        begun.emplace_back(k, &p);
      }
    } else {
      if (p.known) ended.emplace_back(k, std::move(p));
      erasePair(it);
    }
  }
}

// Settled: a solid pair whose sides were both told and whose listeners were all noted while no link
// changed. Staying, it calls nothing and notes nothing.
bool PhysicsWorld::settled(const Pair& p, uint64_t hierarchy, uint64_t bodies) {
  return !p.stayHooks && p.toldA && p.toldB && p.heardHierarchyA == hierarchy && p.heardBodiesA == bodies &&
         p.heardHierarchyB == hierarchy && p.heardBodiesB == bodies;
}

// Those still touching, in pair order, as they were before any handler runs, but for settled pairs.
// While no link changed, only the watched pairs can be unsettled, and the table is not walked. True
// when any pair was left out.
bool PhysicsWorld::gatherStays(std::vector<std::pair<PairKey, Pair*>>& stays,
                               const std::vector<std::pair<PairKey, Pair*>>& begun) {
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  if (hierarchy != gatheredHierarchy_ || bodies != gatheredBodies_) {
    gatheredHierarchy_ = hierarchy;
    gatheredBodies_ = bodies;
    watch_.clear();
    for (auto& [k, p] : pairs_)
      if (!p.fresh && !settled(p, hierarchy, bodies)) watch_.push_back(k);
  }
  std::sort(watch_.begin(), watch_.end());
  watch_.erase(std::unique(watch_.begin(), watch_.end()), watch_.end());
  size_t kept = 0;
  for (const PairKey& k : watch_) {
    auto it = pairs_.find(k);
    if (it == pairs_.end() || settled(it->second, hierarchy, bodies)) continue;  // gone, or settled now
    watch_[kept++] = k;
    if (!it->second.fresh) stays.emplace_back(k, &it->second);
  }
  watch_.resize(kept);
  for (auto& [k, p] : begun) p->fresh = false;
  return stays.size() + begun.size() < pairs_.size();
}

// The pairs that began and are not settled yet are watched from now on.
void PhysicsWorld::watchBegun(const std::vector<std::pair<PairKey, Pair*>>& begun, uint64_t erasures) {
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  for (auto& [k, pp] : begun) {
    const Pair* p = pp;
    if (pairErasures_ != erasures) {
      auto it = pairs_.find(k);
      if (it == pairs_.end()) continue;
      p = &it->second;
    }
    if (!settled(*p, hierarchy, bodies)) watch_.push_back(k);
  }
}

// Solid pairs call no hook while they stay: this only notes who hears their end.
void PhysicsWorld::noteSettled(const std::vector<std::pair<PairKey, Pair*>>& begun) {
  auto byKey = [](const std::pair<PairKey, Pair*>& a, const PairKey& b) { return a.first < b; };
  for (auto& [k, p] : pairs_) {
    if (p.stayHooks) continue;
    auto b = std::lower_bound(begun.begin(), begun.end(), k, byKey);
    if (b != begun.end() && b->first == k) continue;
    for (bool first : {true, false}) side(k, p, first, ContactPhase::Stay);  // calls no handler
  }
}

void PhysicsWorld::deliverStays(const std::vector<std::pair<PairKey, Pair*>>& stays, uint64_t erasures) {
  for (auto& [k, pp] : stays) {
    if (pairErasures_ == erasures && !pp->stayHooks && pp->toldA && pp->toldB) {
      // Settled solid pairs: nothing to call and no new listener while no link can have changed.
      const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
      if (pp->heardHierarchyA == hierarchy && pp->heardBodiesA == bodies && pp->heardHierarchyB == hierarchy &&
          pp->heardBodiesB == bodies)
        continue;
    }
    bothSides(k, pp, erasures, ContactPhase::Stay);
  }
}

// Both sides of a pair from a snapshot; a handler may end the pair (or switch off either side) while
// it is being delivered, so once pairs went the pair is looked up again.
void PhysicsWorld::bothSides(const PairKey& k, Pair* pp, uint64_t erasures, ContactPhase phase) {
  for (bool first : {true, false}) {
    Pair* p = pp;
    if (pairErasures_ != erasures) {
      auto it = pairs_.find(k);
      if (it == pairs_.end()) return;
      p = &it->second;
    }
    side(k, *p, first, phase);
  }
}

// One side of a pair that began or stays touching: its listeners hear of it, and are noted as having
// heard it (they, and only they, hear the end).
void PhysicsWorld::side(const PairKey& k, Pair& p, bool first, ContactPhase phase) {
  const bool trigger = std::get<2>(k);
  bool& told = first ? p.toldA : p.toldB;
  uint64_t& heardHierarchy = first ? p.heardHierarchyA : p.heardHierarchyB;
  uint64_t& heardBodies = first ? p.heardBodiesA : p.heardBodiesB;
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  // A solid contact that stays calls no hook; only a new listener (another body) would need noting,
  // and there is none while no object was reparented and no body came or went.
  if (phase == ContactPhase::Stay && told && heardHierarchy == hierarchy && heardBodies == bodies &&
      !static_cast<PhysicsCollider&>(*(first ? p.a : p.b)).internalHookBit(phase, trigger))
    return;
  if (!sendable(p.a) || !sendable(p.b)) return;
  auto& self = static_cast<PhysicsCollider&>(*(first ? p.a : p.b));
  auto& other = static_cast<PhysicsCollider&>(*(first ? p.b : p.a));
  SceneObject* eventObject = self.internalEventObject();
  // Recorded before any handler runs: a handler may end the pair while it is being delivered.
  Listeners to = listeners(self);
  told = true;
  auto& heard = first ? p.heardA : p.heardB;
  for (size_t i = 0; i < to.n; ++i) heard.addNew(to.refs[i]);
  SceneObject* own = self.gameObject();
  const bool all = eventObject && own->activeInHierarchy() && eventObject->activeInHierarchy();
  heardHierarchy = all ? hierarchy : 0;
  heardBodies = all ? bodies : 0;
  deliver(to.refs, to.n, self, other, phase, trigger);
}

void PhysicsWorld::deliverEnd(const PairKey& k, const Pair& p) {
  if (!sendable(p.a) || !sendable(p.b)) return;
  auto& a = static_cast<PhysicsCollider&>(*p.a);
  auto& b = static_cast<PhysicsCollider&>(*p.b);
  if (p.toldA) deliver(p.heardA.data(), p.heardA.size(), a, b, ContactPhase::End, std::get<2>(k));
  if (p.toldB && sendable(p.a) && sendable(p.b))
    deliver(p.heardB.data(), p.heardB.size(), b, a, ContactPhase::End, std::get<2>(k));
}

void PhysicsWorld::endContactsOf(PhysicsCollider& c) {
  std::vector<std::pair<PairKey, Pair>> ending;
  for (const PairKey& k : pairKeysOf(c.internalOrder())) {
    auto it = pairs_.find(k);
    // A pair that has not begun yet (Box2D began it in this step) ends unheard.
    if (it->second.known) ending.emplace_back(k, std::move(it->second));
    erasePair(it);
  }
  if (quiet_) return;
  for (auto& [k, p] : ending) deliverEnd(k, p);
}

// The collider's pairs in table order: those where it is the later side have the smaller first key.
std::vector<PhysicsWorld::PairKey> PhysicsWorld::pairKeysOf(uint64_t id) const {
  std::vector<PairKey> keys;
  for (auto it = bySecond_.lower_bound({id, 0, false}); it != bySecond_.end() && std::get<0>(*it) == id; ++it)
    keys.emplace_back(std::get<1>(*it), id, std::get<2>(*it));
  for (auto it = pairs_.lower_bound({id, 0, false}); it != pairs_.end() && std::get<0>(it->first) == id; ++it)
    keys.push_back(it->first);
  return keys;
}

void PhysicsWorld::erasePair(std::map<PairKey, Pair>::iterator it) {
  const auto& [first, second, trigger] = it->first;
  bySecond_.erase({second, first, trigger});
  pairs_.erase(it);
  ++pairErasures_;
}

// The collider's object and, when its body is on another object, the body's object; active ones.
PhysicsWorld::Listeners PhysicsWorld::listeners(PhysicsCollider& self) const {
  Listeners out;
  SceneObject* own = self.gameObject();
  SceneObject* bodyObject = self.internalEventObject();
  if (own && own->activeInHierarchy()) out.refs[out.n++] = ObjectRef(own);
  if (bodyObject && bodyObject != own && bodyObject->activeInHierarchy()) out.refs[out.n++] = ObjectRef(bodyObject);
  return out;
}

// Every component of those objects whose type has the hook hears of it, enabled or not (a handler may
// enable its own component); inactive objects hear nothing, and an object that is being destroyed
// hears no end.
void PhysicsWorld::deliver(const ObjectRef* to, size_t n, PhysicsCollider& self, PhysicsCollider& other,
                           ContactPhase phase, bool trigger) {
  const char* hook = self.internalHookName(phase, trigger);
  const uint32_t bit = self.internalHookBit(phase, trigger);
  if (!hook || !bit) return;
  auto handles = [bit](const SceneObject* o) {
    for (auto& c : o->components())
      if (c->type().contactHooks & bit) return true;
    return false;
  };
  bool any = false;
  for (size_t i = 0; i < n && !any; ++i)
    if (SceneObject* o = to[i].get()) any = handles(o);
  if (!any) return;
  auto keepSelf = self.shared_from_this(), keepOther = other.shared_from_this();  // a handler may erase the pair
  // `to` may live in a pair that a handler erases, and a handler may change an object's components:
  // both are copied first, on the stack for the usual few.
  constexpr size_t kFew = 4;
  ObjectRef fewTargets[kFew];
  std::vector<ObjectRef> moreTargets;
  const ObjectRef* targets = fewTargets;
  if (n <= kFew) {
    std::copy(to, to + n, fewTargets);
  } else {
    moreTargets.assign(to, to + n);
    targets = moreTargets.data();
  }
  for (size_t i = 0; i < n; ++i) {
    SceneObject* o = targets[i].get();
    if (!o || !o->activeInHierarchy() || (phase == ContactPhase::End && dying(*o))) continue;
    std::shared_ptr<Component> fewComps[kFew];
    std::vector<std::shared_ptr<Component>> moreComps;
    size_t m = 0;
    for (auto& c : o->components())
      if (c->type().contactHooks & bit) {
        if (m < kFew)
          fewComps[m++] = c;
        else
          moreComps.push_back(c);
      }
    auto call = [&](const std::shared_ptr<Component>& c) {
      if (c->isDestroyed() || other.isDestroyed() || !other.gameObject()) return;
      engine_.guarded(*c, hook, [&] { self.internalDispatch(*c, phase, trigger, other); });
    };
    for (size_t j = 0; j < m; ++j) call(fewComps[j]);
    for (auto& c : moreComps) call(c);
  }
}

bool PhysicsWorld::touching(const PhysicsCollider& a, const PhysicsCollider& b) const {
  uint64_t x = std::min(a.internalOrder(), b.internalOrder()),
           y = std::max(a.internalOrder(), b.internalOrder());
  auto known = [&](bool trigger) {
    auto it = pairs_.find({x, y, trigger});
    return it != pairs_.end() && it->second.known;
  };
  return known(true) || known(false);
}

// ---------------------------------------------------------------- queries

std::vector<ColliderHit> PhysicsWorld::overlapPoint(glm::vec2 p,
                                                    const std::map<const SceneObject*, int>& ranks,
                                                    float slop) {
  sync();
  struct Query : b2QueryCallback {
    b2Vec2 point;
    b2CircleShape reach;  // the slop around the point
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(point) || (reach.m_radius > 0.0f &&
                                  b2TestOverlap(&reach, 0, f->GetShape(), 0, b2Transform(point, b2Rot(0.0f)),
                                                f->GetBody()->GetTransform())))
        found.push_back(f);
      return true;
    }
  } q;
  q.point = toB2(p);
  q.reach.m_radius = std::max(slop, 0.0f);
  const float margin = std::max(slop, 1e-4f);
  b2AABB box;
  box.lowerBound = b2Vec2(p.x - margin, p.y - margin);
  box.upperBound = b2Vec2(p.x + margin, p.y + margin);
  world_->QueryAABB(&q, box);
  std::vector<ColliderHit> out;
  for (b2Fixture* f : q.found) {
    PhysicsCollider* c = colliderOf(f);
    if (!c || !c->isActiveAndEnabled() || clippedAway(*c->gameObject(), glm::vec3(p, 0.0f))) continue;
    out.push_back({c, p, glm::vec2(0.0f), 0.0f, rankOf(ranks, c->gameObject())});
  }
  std::stable_sort(out.begin(), out.end(), [](const ColliderHit& a, const ColliderHit& b) {
    if (a.drawRank != b.drawRank) return a.drawRank > b.drawRank;
    return a.collider->internalOrder() < b.collider->internalOrder();
  });
  return out;
}

std::vector<PhysicsCollider*> PhysicsWorld::overlapCollider(const PhysicsCollider& c) {
  sync();
  auto it = colliders_.find(c.internalOrder());
  if (it == colliders_.end() || it->second.comp != &c || !it->second.fixture) return {};
  b2Fixture* self = it->second.fixture;
  struct Query : b2QueryCallback {
    b2Fixture* self = nullptr;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (f != self && b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0, self->GetBody()->GetTransform(),
                                     f->GetBody()->GetTransform()))
        found.push_back(f);
      return true;
    }
  } q;
  q.self = self;
  b2AABB box;
  self->GetShape()->ComputeAABB(&box, self->GetBody()->GetTransform(), 0);
  world_->QueryAABB(&q, box);
  std::vector<PhysicsCollider*> out;
  for (b2Fixture* f : q.found)
    if (PhysicsCollider* other = colliderOf(f); other && other->isActiveAndEnabled()) out.push_back(other);
  std::sort(out.begin(), out.end(),
            [](const PhysicsCollider* a, const PhysicsCollider* b) { return a->internalOrder() < b->internalOrder(); });
  return out;
}

std::vector<ColliderHit> PhysicsWorld::raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                               const std::map<const SceneObject*, int>& ranks, float slop) {
  std::vector<ColliderHit> out = overlapPoint(origin, ranks, slop);
  float len = glm::length(direction);
  if (!(len > 1e-6f) || !(distance > 0.0f)) return out;  // a point query
  glm::vec2 d = direction / len;
  float reach = std::min(distance, kLongestRay);
  struct Ray : b2RayCastCallback {
    struct Hit {
      b2Fixture* f;
      glm::vec2 point, normal;
      float fraction;
    };
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      hits.push_back({f, fromB2(point), fromB2(normal), fraction});
      return 1.0f;  // keep going: every collider along the ray
    }
  } ray;
  world_->RayCast(&ray, toB2(origin), toB2(origin + d * reach));
  std::set<PhysicsCollider*> inside;
  for (auto& h : out) inside.insert(h.collider);
  std::vector<ColliderHit> along;
  for (auto& h : ray.hits) {
    PhysicsCollider* c = colliderOf(h.f);
    if (!c || inside.count(c) || !c->isActiveAndEnabled()) continue;
    if (clippedAway(*c->gameObject(), glm::vec3(h.point, 0.0f))) continue;  // hidden by a mask
    along.push_back({c, h.point, h.normal, h.fraction * reach, rankOf(ranks, c->gameObject())});
  }
  std::stable_sort(along.begin(), along.end(), [](const ColliderHit& a, const ColliderHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.drawRank > b.drawRank;
  });
  out.insert(out.end(), along.begin(), along.end());
  return out;
}

}  // namespace nook
