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
  for (const SceneObject* o = gameObject(); o; o = o->parent())
    for (auto& c : o->components()) {
      auto* b = dynamic_cast<PhysicsBody*>(c.get());
      if (b && !b->isDestroyed() && b->worldIndex() == worldIndex() && b->internalWorld()) return b;
    }
  return nullptr;
}

SceneObject* PhysicsCollider::internalEventObject() const {
  PhysicsBody* b = internalBody();
  return b ? b->gameObject() : gameObject();
}

}  // namespace nook
