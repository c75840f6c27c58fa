/*
 * Registers a collider with its world while it is enabled and finds the body it moves with. That
 * search is cached against two global stamps, so repeated calls during a step cost a few
 * comparisons instead of a walk up the parents.
 */
#include "platform/physics/PhysicsCollider.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace nook {

PhysicsCollider::~PhysicsCollider() {
  if (world_) world_->forget(*this);
}

void PhysicsCollider::onEnable() {
  if (auto* s = PhysicsSystem::current()) s->world(worldIndex()).addCollider(*this);
}

void PhysicsCollider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void PhysicsCollider::onDestroy() {
  if (world_) world_->removeCollider(*this);
}

PhysicsBody* PhysicsCollider::internalBody() const {
  const SceneObject* own = gameObject();
  const uint64_t hierarchy = SceneObject::hierarchyStamp(), bodies = PhysicsBody::internalLinkStamp();
  // A cached null counts as well: a static collider skips the walk while both stamps hold.
  if (own && own == linkObject_ && hierarchy == linkHierarchy_ && bodies == linkBodies_ &&
      (!link_ || !link_->isDestroyed()))
    return link_;
  PhysicsBody* found = nullptr;
  for (const SceneObject* o = own; o && !found; o = o->parent())
    for (auto& c : o->components()) {
      auto* b = dynamic_cast<PhysicsBody*>(c.get());
      // A body outside any world is passed over, so an enabled ancestor's body can take the
      // collider instead.
      if (b && !b->isDestroyed() && b->worldIndex() == worldIndex() && b->internalWorld()) {
        found = b;
        break;
      }
    }
  link_ = found;
  linkObject_ = own;
  linkHierarchy_ = hierarchy;
  linkBodies_ = bodies;
  return found;
}

SceneObject* PhysicsCollider::internalEventObject() const {
  PhysicsBody* b = internalBody();
  return b ? b->gameObject() : gameObject();
}

}  // namespace nook
