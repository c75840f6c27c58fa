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
#include <set>
#include <tuple>
#include <vector>

#include "platform/base/BlockPool.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/scene/SceneObject.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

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

  // Other colliders whose boxes overlap the collider's box as the scene is now (Box2D's overlap
  // test, skin included); empty when the collider is not in this world.
  std::vector<PhysicsCollider*> overlapCollider(const PhysicsCollider& c);

  b2World& box2d() { return *world_; }
  bool touching(const PhysicsCollider& a, const PhysicsCollider& b) const;

  // What a fixture's user data points at first: the order of its collider.
  struct ColliderOrder {
    uint64_t order = 0;
  };

 private:
  // What every sync and step reads comes first, so a pile's walks touch as little memory as may be.
  struct BodyState {
    PhysicsBody* comp = nullptr;
    // Its object (the same while it is in a world), and readers that go to the component's fields
    // without a look at its vtable and object, which lie on another cache line.
    SceneObject* object = nullptr;
    BodyParams (*readParams)(const PhysicsBody&) = nullptr;
    void (*writeVelocity)(PhysicsBody&, glm::vec2, float) = nullptr;
    const char* fields = nullptr;  // where those fields start in the component
    b2Body* body = nullptr;
    bool pending = false;  // its pose waits in `pending_` to be written to its object
    bool massDirty = true;
    float appliedMass = -1.0f;
    size_t massSlot = 0;  // its place in `massQueue_` while its mass is due
    glm::vec2 pendingForce{0.0f};
    BodyParams seen;  // the settings as of the last sync, with the velocities written back since
    glm::vec2 lastVelocity{0.0f};
    float lastAngularVelocity = 0.0f;
    glm::vec3 lastPose{0.0f};  // x, y, angle (radians) as last set or written back
    glm::vec3 pose{0.0f};      // the object's pose as of poseStamp (its world stamp)
    uint64_t poseStamp = 0;
  };
  struct BoxFrame {
    glm::vec2 x{0.0f}, y{0.0f}, origin{0.0f};
  };
  // What a collider asks of its box, read in one go.
  struct ColliderFields {
    bool trigger = false;
    float friction = 0.0f, bounciness = 0.0f;
    glm::vec2 centre{0.0f}, size{0.0f};
    bool objectSized = false;  // the box is the object's size, not its own
  };
  struct ColliderState : ColliderOrder {
    PhysicsCollider* comp = nullptr;
    SceneObject* object = nullptr;  // as for bodies
    ColliderFields (*readFields)(const PhysicsCollider&) = nullptr;
    const char* fields = nullptr;  // as for bodies
    glm::vec2 objectSize{0.0f};  // the object's size as of objectSizeStamp (SceneObject::sizeStamp)
    uint64_t objectSizeStamp = 0;
    b2Fixture* fixture = nullptr;
    b2Body* hostBody = nullptr;
    // The Box2D body the fixture belongs on, kept while no object is reparented and no body joins or
    // leaves a world.
    b2Body* link = nullptr;
    BodyState* linkState = nullptr;  // the link's state, none for the ground
    uint64_t linkHierarchy = 0, linkBodies = 0;
    bool sensor = false;
    bool roomy = false;  // its edges were well above the smallest Box2D takes
    float friction = 0.0f, restitution = 0.0f;
    glm::vec2 madeCentre{0.0f}, madeSize{0.0f}, reach{0.0f};
    // The object's axes and origin in the host's frame when the fixture was made, with how far the box
    // reaches along each axis: a change of those bounds how far any corner moved.
    BoxFrame made;
    std::array<glm::vec2, 4> corners{};
    // What the corners were last checked against; while all of it stays, they need no new check.
    uint64_t checkedStamp = 0;
    glm::vec2 checkedCentre{0.0f}, checkedSize{0.0f};
    glm::vec4 checkedHost{0.0f};  // the host body's position and rotation (sine, cosine)
  };
  // The few objects that heard one side of a pair, without an allocation for the usual one or two.
  class HeardList {
   public:
    const ObjectRef* data() const { return n_ <= kFew ? few_ : more_.data(); }
    size_t size() const { return n_; }
    void addNew(const ObjectRef& r) {
      const ObjectRef* d = data();
      for (size_t i = 0; i < n_; ++i)
        if (d[i] == r) return;
      if (n_ < kFew) {
        few_[n_++] = r;
        return;
      }
      if (n_ == kFew) more_.assign(few_, few_ + kFew);
      more_.push_back(r);
      ++n_;
    }

   private:
    static constexpr size_t kFew = 2;
    ObjectRef few_[kFew];
    std::vector<ObjectRef> more_;
    size_t n_ = 0;
  };
  // Colliders by registration order (smaller first) and whether the contact is a trigger contact.
  using PairKey = std::tuple<uint64_t, uint64_t, bool>;
  struct Pair {
    std::shared_ptr<Component> a, b;    // kept alive while events are delivered
    bool toldA = false, toldB = false;  // which sides heard the begin (only they hear the end)
    bool fresh = false;                 // began touching in this step
    // The objects of each side that heard it (the collider's and its body's): they, and only they,
    // hear the end, even when the body has gone by then.
    HeardList heardA, heardB;
    // The hierarchy and body-link stamps when each side's listeners were last all in `heard`: while
    // they stay, its listeners are the same.
    uint64_t heardHierarchyA = 0, heardBodiesA = 0, heardHierarchyB = 0, heardBodiesB = 0;
    int contacts = 0;     // Box2D contacts of the two touching now
    bool known = false;   // in the table of touching pairs (its begin is behind it)
    bool stayHooks = false;  // either side has a hook for staying in contact
    bool flagged = false; // in `flagged_`: Box2D began or ended a contact of it since the last step
  };
  class Listener;
  struct Listeners {
    ObjectRef refs[2];
    size_t n = 0;
  };

  void syncBody(BodyState& b);
  void createBody(BodyState& b, SceneObject& o, const BodyParams& p);
  void teleportIfMoved(BodyState& b, SceneObject& o);
  void updateBody(BodyState& b, const BodyParams& p);
  // What a collider's box should be as the scene is now.
  struct BoxWanted {
    b2Body* target = nullptr;
    bool sensor = false;
    float friction = 0.0f, restitution = 0.0f;
    glm::vec2 centre{0.0f}, size{0.0f};
    uint64_t stamp = 0;
    glm::vec4 host{0.0f};  // the host body's position and rotation (sine, cosine)
  };
  using FieldsReader = ColliderFields (*)(const PhysicsCollider&);
  static FieldsReader fieldsReader(const PhysicsCollider& c);
  static glm::vec2 objectSize(ColliderState& c, const SceneObject& o);
  void syncCollider(ColliderState& c);
  void rebuildIfMoved(ColliderState& c, const SceneObject& o, const BoxWanted& w, bool same);
  static bool keptInFrame(ColliderState& c, const BoxWanted& w, const BoxFrame& frame);
  static void noteChecked(ColliderState& c, const BoxWanted& w);
  void makeFixture(ColliderState& c, const BoxWanted& w, const BoxFrame& frame, const std::array<glm::vec2, 4>& corners);
  const glm::vec3& poseNow(BodyState& b, const SceneObject& o);
  b2Body* hostOf(ColliderState& c) {
    if (c.link && c.linkHierarchy == SceneObject::hierarchyStamp() && c.linkBodies == PhysicsBody::internalLinkStamp())
      return c.link;
    return findHost(c);
  }
  b2Body* findHost(ColliderState& c);
  BoxFrame frameOf(const SceneObject& o, b2Body* target) const;
  static bool boxCorners(const BoxFrame& f, glm::vec2 centre, glm::vec2 size, std::array<glm::vec2, 4>& corners);
  void applyMaterial(ColliderState& c, b2Body* target, float friction, float restitution) {
    if (c.friction != friction || c.restitution != restitution) setMaterial(c, target, friction, restitution);
  }
  void setMaterial(ColliderState& c, b2Body* target, float friction, float restitution);
  void dropFixture(ColliderState& c);
  void markMass(BodyState& b);
  void unqueueMass(BodyState& b);
  void applyMass(BodyState& b);
  void writeBack();
  static bool lazyPose(const SceneObject& o);
  void writePose(BodyState& b, SceneObject& o);
  void flushPoses();
  static void flushAll();
  static std::vector<PhysicsWorld*>& worlds();
  const std::vector<BodyState*>& writeOrder();
  void contactBegan(b2Contact* contact);
  void contactEnded(b2Contact* contact);
  void collectContacts();
  void settleFlagged(std::vector<PairKey>& flagged, std::vector<std::pair<PairKey, Pair*>>& begun,
                     std::vector<std::pair<PairKey, Pair>>& ended);
  static bool settled(const Pair& p, uint64_t hierarchy, uint64_t bodies);
  bool gatherStays(std::vector<std::pair<PairKey, Pair*>>& stays, const std::vector<std::pair<PairKey, Pair*>>& begun);
  void watchBegun(const std::vector<std::pair<PairKey, Pair*>>& begun, uint64_t erasures);
  void noteSettled(const std::vector<std::pair<PairKey, Pair*>>& begun);
  void deliverStays(const std::vector<std::pair<PairKey, Pair*>>& stays, uint64_t erasures);
  void side(const PairKey& k, Pair& p, bool first, ContactPhase phase);
  void bothSides(const PairKey& k, Pair* pp, uint64_t erasures, ContactPhase phase);
  void endContactsOf(PhysicsCollider& c);
  std::vector<PairKey> pairKeysOf(uint64_t collider) const;
  void erasePair(std::map<PairKey, Pair>::iterator it);
  Listeners listeners(PhysicsCollider& self) const;
  void deliver(const ObjectRef* to, size_t n, PhysicsCollider& self, PhysicsCollider& other, ContactPhase phase,
               bool trigger);
  void deliverEnd(const PairKey& k, const Pair& p);
  PhysicsCollider* colliderOf(b2Fixture* f) const;
  BodyState* bodyStateOf(b2Body* b);
  std::vector<ColliderState*> hostedBy(b2Body* body);

  Engine& engine_;
  std::unique_ptr<Listener> listener_;  // outlives the Box2D world
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // holds every collider that has no body
  // Each kind of state from a pool of its own: registered together, they lie together, and the walks
  // of every step read them in a row rather than from all over the heap.
  BlockPool bodyPool_, colliderPool_;
  PooledMap<uint64_t, BodyState> bodies_{PoolAllocator<std::pair<const uint64_t, BodyState>>(&bodyPool_)};
  PooledMap<uint64_t, ColliderState> colliders_{
      PoolAllocator<std::pair<const uint64_t, ColliderState>>(&colliderPool_)};
  // The bodies deepest object first, kept while no object is reparented and no body comes or goes.
  std::vector<BodyState*> order_;
  // The same in registration order, for the walks of every sync.
  std::vector<BodyState*> bodyList_;
  std::vector<ColliderState*> colliderList_;
  bool listsStale_ = true;
  std::vector<BodyState*> massQueue_;  // bodies whose mass is due at the end of the next sync (none: gone)
  std::vector<BodyState*> pending_;  // poses not written yet, in the order of the step
  uint64_t orderHierarchy_ = 0, orderBodies_ = 0;
  // Touching pairs, kept from step to step; Box2D's begin and end calls during a step update them and
  // flag what changed, and after the step only the flagged ones are looked at again.
  std::map<PairKey, Pair> pairs_;
  // The same keys with the later collider first, so that a collider's pairs are found without a walk.
  std::set<PairKey> bySecond_;
  std::vector<PairKey> flagged_;
  uint64_t pairErasures_ = 0;  // counts pairs leaving the table, so a delivery can tell its snapshot is stale
  // Kept between steps so that a step does not allocate them anew.
  std::vector<std::pair<PairKey, Pair>> ended_;
  std::vector<std::pair<PairKey, Pair*>> begun_;
  std::vector<std::pair<PairKey, Pair*>> stays_;
  // The pairs that may be unsettled (all others are), and the links they were looked at under: a
  // link that changes brings a walk of the whole table.
  std::vector<PairKey> watch_;
  uint64_t gatheredHierarchy_ = 0, gatheredBodies_ = 0;
  bool quiet_ = false;
  bool syncing_ = false;
};

}  // namespace nook
