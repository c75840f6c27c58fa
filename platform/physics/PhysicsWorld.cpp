#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <set>

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/Engine.h"

namespace nook {
namespace {

constexpr float kPoseEpsilon = 1e-5f;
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

float angleDiff(float a, float b) { return std::remainder(a - b, kTwoPi); }

bool samePose(const glm::vec3& a, const glm::vec3& b) {
  return std::abs(a.x - b.x) < kPoseEpsilon && std::abs(a.y - b.y) < kPoseEpsilon &&
         std::abs(angleDiff(a.z, b.z)) < kPoseEpsilon;
}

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

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine, glm::vec2 gravity)
    : engine_(engine), world_(std::make_unique<b2World>(toB2(gravity))) {
  // Contacts must follow objects moved by code at once; the rooms are small, sleeping buys nothing.
  world_->SetAllowSleeping(false);
  world_->SetContinuousPhysics(false);
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [k, b] : bodies_) b.comp->internalSetWorld(nullptr);
  for (auto& [k, c] : colliders_) c.comp->internalSetWorld(nullptr);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addBody(PhysicsBody& b) {
  if (b.internalWorld() == this) return;
  BodyState s;
  s.comp = &b;
  bodies_[b.internalOrder()] = s;
  b.internalSetWorld(this);
}

void PhysicsWorld::addCollider(PhysicsCollider& c) {
  if (c.internalWorld() == this) return;
  ColliderState s;
  s.comp = &c;
  colliders_[c.internalOrder()] = s;
  c.internalSetWorld(this);
}

void PhysicsWorld::removeBody(PhysicsBody& b) {
  auto it = bodies_.find(b.internalOrder());
  if (it == bodies_.end() || it->second.comp != &b) return;
  std::vector<std::shared_ptr<Component>> hosted;
  if (b2Body* body = it->second.body) {
    for (auto& [k, c] : colliders_) {
      if (c.hostBody != body) continue;
      c.fixture = nullptr;  // goes with the body
      c.hostBody = nullptr;
      hosted.push_back(c.comp->shared_from_this());
    }
    world_->DestroyBody(body);
  }
  bodies_.erase(it);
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
  c.internalSetWorld(nullptr);
  endContactsOf(c);
}

void PhysicsWorld::forget(Component& comp) {
  if (auto* b = dynamic_cast<PhysicsBody*>(&comp)) {
    auto it = bodies_.find(b->internalOrder());
    if (it != bodies_.end() && it->second.comp == b) {
      if (b2Body* body = it->second.body) {
        for (auto& [k, c] : colliders_)
          if (c.hostBody == body) c.fixture = nullptr, c.hostBody = nullptr;
        world_->DestroyBody(body);
      }
      bodies_.erase(it);
    }
    b->internalSetWorld(nullptr);
  } else if (auto* c = dynamic_cast<PhysicsCollider*>(&comp)) {
    auto it = colliders_.find(c->internalOrder());
    if (it != colliders_.end() && it->second.comp == c) {
      dropFixture(it->second);
      colliders_.erase(it);
    }
    uint64_t id = c->internalOrder();
    for (auto p = pairs_.begin(); p != pairs_.end();)
      p = (std::get<0>(p->first) == id || std::get<1>(p->first) == id) ? pairs_.erase(p) : std::next(p);
    c->internalSetWorld(nullptr);
  }
}

void PhysicsWorld::addForce(PhysicsBody& b, glm::vec2 force) {
  auto it = bodies_.find(b.internalOrder());
  if (it != bodies_.end()) it->second.pendingForce += force;
}

// ---------------------------------------------------------------- catching up with the scene

void PhysicsWorld::sync() {
  if (syncing_) return;
  syncing_ = true;
  for (auto& [k, b] : bodies_) syncBody(b);
  for (auto& [k, c] : colliders_) syncCollider(c);
  for (auto& [k, b] : bodies_) applyMass(b);
  syncing_ = false;
}

void PhysicsWorld::syncBody(BodyState& b) {
  SceneObject* o = b.comp->gameObject();
  if (!o) return;
  BodyParams p = b.comp->internalParams();
  glm::vec3 pose = poseOf(*o);
  b2BodyType type = p.kinematic ? b2_kinematicBody : b2_dynamicBody;
  if (!b.body) {
    b2BodyDef d;
    d.type = type;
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
    b.body = world_->CreateBody(&d);
    b.lastPose = pose;
    b.lastVelocity = p.velocity;
    b.lastAngularVelocity = p.angularVelocity;
    b.massDirty = true;
  } else {
    // Moved, rotated or reparented by code since the body last wrote back: teleport.
    if (!samePose(pose, b.lastPose)) {
      b.body->SetTransform(b2Vec2(pose.x, pose.y), pose.z);
      b.lastPose = pose;
    }
    if (b.body->GetType() != type) {
      b.body->SetType(type);
      b.massDirty = true;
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
      b.massDirty = true;
    }
    if (b.body->IsEnabled() != p.simulated) b.body->SetEnabled(p.simulated);
  }
  if (p.mass != b.appliedMass) b.massDirty = true;
  if (b.pendingForce != glm::vec2(0.0f)) {
    if (b.body->GetType() == b2_dynamicBody && b.body->IsEnabled())
      b.body->ApplyForceToCenter(toB2(b.pendingForce), true);
    b.pendingForce = glm::vec2(0.0f);
  }
}

void PhysicsWorld::syncCollider(ColliderState& c) {
  PhysicsCollider& col = *c.comp;
  SceneObject* o = col.gameObject();
  if (!o) return dropFixture(c);
  b2Body* target = hostOf(col);
  std::array<glm::vec2, 4> corners;
  bool valid = boxCorners(col, *o, target, corners);
  bool sensor = col.internalTrigger();
  if (c.fixture) {
    bool moved = false;
    for (int i = 0; i < 4; ++i)
      if (glm::length(corners[i] - c.corners[i]) > kCornerEpsilon) moved = true;
    if (moved || !valid || c.hostBody != target || c.sensor != sensor) dropFixture(c);
  }
  const float friction = std::max(col.friction, 0.0f), restitution = std::clamp(col.bounciness, 0.0f, 1.0f);
  if (c.fixture) return applyMaterial(c, target, friction, restitution);
  if (!valid) return;
  b2PolygonShape shape;
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = toB2(corners[i]);
  shape.Set(pts, 4);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1.0f;
  fd.friction = friction;
  fd.restitution = restitution;
  fd.isSensor = sensor;
  fd.userData.pointer = static_cast<uintptr_t>(col.internalOrder());
  c.fixture = target->CreateFixture(&fd);
  c.hostBody = target;
  c.corners = corners;
  c.sensor = sensor;
  c.friction = friction;
  c.restitution = restitution;
  if (BodyState* bs = bodyStateOf(target)) bs->massDirty = true;
}

// The Box2D body a collider's fixture belongs on: its body's, else the shared ground.
b2Body* PhysicsWorld::hostOf(PhysicsCollider& col) {
  if (PhysicsBody* host = col.internalBody()) {
    auto it = bodies_.find(host->internalOrder());
    if (it != bodies_.end() && it->second.body) return it->second.body;
  }
  return ground_;
}

// The box's corners in the host's frame (world coordinates for the ground); false when the box is too
// small for Box2D or not finite.
bool PhysicsWorld::boxCorners(PhysicsCollider& col, SceneObject& o, b2Body* target,
                              std::array<glm::vec2, 4>& corners) const {
  glm::mat4 frameInv(1.0f);
  if (target != ground_) {
    b2Vec2 p = target->GetPosition();
    glm::mat4 frame = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, 0.0f)),
                                  target->GetAngle(), glm::vec3(0.0f, 0.0f, 1.0f));
    frameInv = glm::inverse(frame);
  }
  glm::mat4 m = frameInv * o.localToWorld();
  glm::vec2 centre = col.internalCentre();
  glm::vec2 h = col.internalSize() * 0.5f;
  const glm::vec2 local[4] = {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y),
                              centre + glm::vec2(h.x, h.y), centre + glm::vec2(-h.x, h.y)};
  bool valid = true;
  for (int i = 0; i < 4; ++i) {
    glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
    corners[i] = {w.x, w.y};
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) valid = false;
  }
  glm::vec2 u = corners[1] - corners[0], v = corners[3] - corners[0];
  return valid && glm::length(u) >= kMinEdge && glm::length(v) >= kMinEdge &&
         std::abs(cross(u, v)) >= kMinEdge * kMinEdge;
}

// Friction and bounciness changed on a kept fixture: set them, and touching pairs mix them afresh.
void PhysicsWorld::applyMaterial(ColliderState& c, b2Body* target, float friction, float restitution) {
  if (c.friction == friction && c.restitution == restitution) return;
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
  if (BodyState* bs = bodyStateOf(c.hostBody)) bs->massDirty = true;
  c.hostBody->DestroyFixture(c.fixture);
  c.fixture = nullptr;
  c.hostBody = nullptr;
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
  for (auto& [k, b] : bodies_)
    if (b.body == body) return &b;
  return nullptr;
}

PhysicsCollider* PhysicsWorld::colliderOf(b2Fixture* f) const {
  auto it = colliders_.find(static_cast<uint64_t>(f->GetUserData().pointer));
  return it == colliders_.end() || it->second.fixture != f ? nullptr : it->second.comp;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dt) {
  sync();
  world_->Step(dt, 8, 3);
  writeBack();
  collectContacts();
}

void PhysicsWorld::writeBack() {
  for (auto& [k, b] : bodies_) {
    if (!b.body || !b.body->IsEnabled() || b.body->GetType() == b2_staticBody) continue;
    SceneObject* o = b.comp->gameObject();
    if (!o) continue;
    glm::vec2 p = fromB2(b.body->GetPosition());
    float angle = b.body->GetAngle();
    glm::vec3 cur = poseOf(*o);
    if (p.x != cur.x || p.y != cur.y) o->setPosition(glm::vec3(p, o->position().z));
    float turn = angleDiff(angle, cur.z);
    if (std::abs(turn) > 1e-7f)
      o->setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * o->rotation());
    b.lastPose = poseOf(*o);
    glm::vec2 v = fromB2(b.body->GetLinearVelocity());
    float w = glm::degrees(b.body->GetAngularVelocity());
    b.comp->internalWriteBack(v, w);
    b.lastVelocity = v;
    b.lastAngularVelocity = w;
  }
}

void PhysicsWorld::collectContacts() {
  // Pairs still touching move from the old table into the new one as they are; what stays behind
  // has ended.
  std::map<PairKey, Pair> now;
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    PhysicsCollider* a = colliderOf(c->GetFixtureA());
    PhysicsCollider* b = colliderOf(c->GetFixtureB());
    if (!a || !b || a == b) continue;
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (a->internalOrder() > b->internalOrder()) std::swap(a, b);
    PairKey k{a->internalOrder(), b->internalOrder(), trigger};
    if (now.count(k)) continue;
    auto old = pairs_.find(k);
    if (old != pairs_.end()) {
      auto node = pairs_.extract(old);
      node.mapped().fresh = false;
      now.insert(std::move(node));
    } else {
      Pair p{a->shared_from_this(), b->shared_from_this()};
      p.fresh = true;
      now.emplace(k, std::move(p));
    }
  }
  std::vector<std::pair<PairKey, Pair>> ended;
  ended.reserve(pairs_.size());
  for (auto& [k, p] : pairs_) ended.emplace_back(k, std::move(p));
  pairs_ = std::move(now);
  std::vector<PairKey> begun, stayed;  // in pair order
  stayed.reserve(pairs_.size());
  for (auto& [k, p] : pairs_) (p.fresh ? begun : stayed).push_back(k);
  if (quiet_) return;
  for (auto& [k, p] : ended) deliverEnd(k, p);
  // A handler may end a pair (or switch off either side) while it is being delivered.
  auto side = [&](const PairKey& k, bool first, ContactPhase phase) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) return;
    if (!sendable(it->second.a) || !sendable(it->second.b)) return;
    auto& self = static_cast<PhysicsCollider&>(*(first ? it->second.a : it->second.b));
    auto& other = static_cast<PhysicsCollider&>(*(first ? it->second.b : it->second.a));
    // Recorded before any handler runs: a handler may end the pair while it is being delivered.
    std::vector<ObjectRef> to = listeners(self);
    (first ? it->second.toldA : it->second.toldB) = true;
    auto& heard = first ? it->second.heardA : it->second.heardB;
    for (auto& o : to)
      if (std::find(heard.begin(), heard.end(), o) == heard.end()) heard.push_back(o);
    auto keepA = it->second.a, keepB = it->second.b;  // the handler may erase the pair
    deliver(to, self, other, phase, std::get<2>(k));
  };
  for (auto& k : begun) {
    side(k, true, ContactPhase::Begin);
    side(k, false, ContactPhase::Begin);
  }
  for (auto& k : stayed) {
    side(k, true, ContactPhase::Stay);
    side(k, false, ContactPhase::Stay);
  }
}

void PhysicsWorld::deliverEnd(const PairKey& k, const Pair& p) {
  if (!sendable(p.a) || !sendable(p.b)) return;
  auto& a = static_cast<PhysicsCollider&>(*p.a);
  auto& b = static_cast<PhysicsCollider&>(*p.b);
  if (p.toldA) deliver(p.heardA, a, b, ContactPhase::End, std::get<2>(k));
  if (p.toldB && sendable(p.a) && sendable(p.b)) deliver(p.heardB, b, a, ContactPhase::End, std::get<2>(k));
}

void PhysicsWorld::endContactsOf(PhysicsCollider& c) {
  uint64_t id = c.internalOrder();
  std::vector<std::pair<PairKey, Pair>> ending;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (std::get<0>(it->first) == id || std::get<1>(it->first) == id) {
      ending.emplace_back(it->first, std::move(it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  if (quiet_) return;
  for (auto& [k, p] : ending) deliverEnd(k, p);
}

// The collider's object and, when its body is on another object, the body's object; active ones.
std::vector<ObjectRef> PhysicsWorld::listeners(PhysicsCollider& self) const {
  std::vector<ObjectRef> out;
  SceneObject* own = self.gameObject();
  SceneObject* bodyObject = self.internalEventObject();
  if (own && own->activeInHierarchy()) out.emplace_back(own);
  if (bodyObject && bodyObject != own && bodyObject->activeInHierarchy()) out.emplace_back(bodyObject);
  return out;
}

// Every component of those objects hears of it, enabled or not (a handler may enable its own
// component); inactive objects hear nothing, and an object that is being destroyed hears no end.
void PhysicsWorld::deliver(const std::vector<ObjectRef>& to, PhysicsCollider& self, PhysicsCollider& other,
                           ContactPhase phase, bool trigger) {
  const char* hook = self.internalHookName(phase, trigger);
  if (!hook) return;
  std::vector<ObjectRef> targets = to;  // `to` may live in a pair that a handler erases
  for (auto& ref : targets) {
    SceneObject* o = ref.get();
    if (!o || !o->activeInHierarchy() || (phase == ContactPhase::End && dying(*o))) continue;
    auto comps = o->components();
    for (auto& c : comps) {
      if (c->isDestroyed() || other.isDestroyed() || !other.gameObject()) continue;
      engine_.guarded(*c, hook, [&] { self.internalDispatch(*c, phase, trigger, other); });
    }
  }
}

bool PhysicsWorld::touching(const PhysicsCollider& a, const PhysicsCollider& b) const {
  uint64_t x = std::min(a.internalOrder(), b.internalOrder()),
           y = std::max(a.internalOrder(), b.internalOrder());
  return pairs_.count({x, y, true}) || pairs_.count({x, y, false});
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
