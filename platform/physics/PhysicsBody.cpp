/*
 * Ties a body component's lifetime to its physics world; outside one, forces are dropped.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/PhysicsSystem.h"

namespace nook {

void PhysicsBody::internalSetWorld(PhysicsWorld* w) {
  world_ = w;
  ++linkStamp_;
}

// Unlike removeBody, forget drops a waiting pose and sends no contact ends.
PhysicsBody::~PhysicsBody() {
  if (world_) world_->forget(*this);
}

void PhysicsBody::onEnable() {
  if (auto* s = PhysicsSystem::current()) s->world(worldIndex()).addBody(*this);
}

void PhysicsBody::onDisable() {
  if (world_) world_->removeBody(*this);
}

// After onDisable world_ is already null.
void PhysicsBody::onDestroy() {
  if (world_) world_->removeBody(*this);
}

void PhysicsBody::applyForce(glm::vec2 force) {
  if (world_) world_->addForce(*this, force);
}

}  // namespace nook
