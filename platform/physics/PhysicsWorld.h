#pragma once
// One Box2D world and the components in it. Bodies and colliders register while enabled on active
// objects; before each step (and each query) the world catches up with the scene (teleports moved
// objects, rebuilds changed or re-owned boxes, applies field changes), then steps, writes dynamic
// bodies back to their objects and delivers the contacts that began, continued or ended.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/physics/PhysicsCollider.h"

class b2World;
class b2Body;
class b2Fixture;

namespace nook {

class Engine;
class PhysicsBody;
class SceneObject;

struct ColliderHit {
  PhysicsCollider* collider = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  int drawRank = -1;  // index in the drawing order; higher is drawn later (on top)
};

class PhysicsWorld {
 public:
  PhysicsWorld(Engine& engine, glm::vec2 gravity);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void addBody(PhysicsBody& b);
  void removeBody(PhysicsBody& b);  // ends the contacts of its colliders
  void addCollider(PhysicsCollider& c);
  void removeCollider(PhysicsCollider& c);  // ends its contacts
  void forget(Component& c);                // the component is going away without its hooks
  void addForce(PhysicsBody& b, glm::vec2 force);

  void sync();
  void step(float dt);
  // While scenes unload, contacts end without events.
  void setQuiet(bool quiet) { quiet_ = quiet; }

  // Colliders containing the point, topmost drawn first. `ranks` maps objects to their draw index.
  // With a `slop` (world units) a collider that far from the point counts as containing it too.
  std::vector<ColliderHit> overlapPoint(glm::vec2 p, const std::map<const SceneObject*, int>& ranks,
                                        float slop = 0.0f);
  // Every collider along the ray, nearest first; those containing the origin (with `slop`) first of all.
  std::vector<ColliderHit> raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                   const std::map<const SceneObject*, int>& ranks, float slop = 0.0f);

  b2World& box2d() { return *world_; }
  bool touching(const PhysicsCollider& a, const PhysicsCollider& b) const;

 private:
  struct BodyState {
    PhysicsBody* comp = nullptr;
    b2Body* body = nullptr;
    glm::vec3 lastPose{0.0f};  // x, y, angle (radians) as last set or written back
    glm::vec2 lastVelocity{0.0f};
    float lastAngularVelocity = 0.0f;
    float appliedMass = -1.0f;
    bool massDirty = true;
    glm::vec2 pendingForce{0.0f};
  };
  struct ColliderState {
    PhysicsCollider* comp = nullptr;
    b2Fixture* fixture = nullptr;
    b2Body* hostBody = nullptr;
    std::array<glm::vec2, 4> corners{};
    bool sensor = false;
    float friction = 0.0f, restitution = 0.0f;
  };
  // Colliders by registration order (smaller first) and whether the contact is a trigger contact.
  using PairKey = std::tuple<uint64_t, uint64_t, bool>;
  struct Pair {
    std::shared_ptr<Component> a, b;    // kept alive while events are delivered
    bool toldA = false, toldB = false;  // which sides heard the begin (only they hear the end)
    bool fresh = false;                 // began touching in this step
    // The objects of each side that heard it (the collider's and its body's): they, and only they,
    // hear the end, even when the body has gone by then.
    std::vector<ObjectRef> heardA, heardB;
  };

  void syncBody(BodyState& b);
  void syncCollider(ColliderState& c);
  b2Body* hostOf(PhysicsCollider& col);
  bool boxCorners(PhysicsCollider& col, SceneObject& o, b2Body* target,
                  std::array<glm::vec2, 4>& corners) const;
  void applyMaterial(ColliderState& c, b2Body* target, float friction, float restitution);
  void dropFixture(ColliderState& c);
  void applyMass(BodyState& b);
  void writeBack();
  void collectContacts();
  void endContactsOf(PhysicsCollider& c);
  std::vector<ObjectRef> listeners(PhysicsCollider& self) const;
  void deliver(const std::vector<ObjectRef>& to, PhysicsCollider& self, PhysicsCollider& other,
               ContactPhase phase, bool trigger);
  void deliverEnd(const PairKey& k, const Pair& p);
  PhysicsCollider* colliderOf(b2Fixture* f) const;
  BodyState* bodyStateOf(b2Body* b);

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // holds every collider that has no body
  std::map<uint64_t, BodyState> bodies_;
  std::map<uint64_t, ColliderState> colliders_;
  std::map<PairKey, Pair> pairs_;
  bool quiet_ = false;
  bool syncing_ = false;
};

}  // namespace nook
