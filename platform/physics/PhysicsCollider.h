#pragma once
// What the physics worlds need of a box collider component (BoxCollider2D, BoxCollider3D).
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace nook {

class PhysicsWorld;
class PhysicsBody;

enum class ContactPhase { Begin, Stay, End };

class PhysicsCollider : public Component {
 public:
  ~PhysicsCollider() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  virtual int worldIndex() const = 0;
  virtual bool internalTrigger() const = 0;
  // The box in the object's local units: centre and full size.
  virtual glm::vec2 internalCentre() const = 0;
  virtual glm::vec2 internalSize() const = 0;
  // Calls the matching contact hook of `target` with `other` (a collider of the same world).
  virtual void internalDispatch(Component& target, ContactPhase phase, bool trigger,
                                PhysicsCollider& other) = 0;
  virtual const char* internalHookName(ContactPhase phase, bool trigger) const = 0;
  // The ContactHooks bit of that hook, 0 when there is none.
  virtual uint32_t internalHookBit(ContactPhase phase, bool trigger) const = 0;

  // The body this collider belongs to (its own object's or the nearest ancestor's), null when static
  // or not in the simulation. Found again only after a reparent or a body joining or leaving a world.
  PhysicsBody* internalBody() const;
  // The object that stands for this collider in events: its body's object, else its own.
  SceneObject* internalEventObject() const;

  void internalSetWorld(PhysicsWorld* w) { world_ = w; }
  PhysicsWorld* internalWorld() const { return world_; }

 private:
  PhysicsWorld* world_ = nullptr;
  mutable PhysicsBody* link_ = nullptr;
  mutable const SceneObject* linkObject_ = nullptr;
  mutable uint64_t linkHierarchy_ = 0, linkBodies_ = 0;

 public:
  // The surface: friction (0 slides, Box2D mixes two as the square root of their product) and
  // bounciness (restitution 0..1; a contact bounces as much as the bouncier side). Last, next to the
  // box's own fields, which every step reads with them.
  float friction = 0.4f;
  float bounciness = 0.0f;
};

}  // namespace nook
