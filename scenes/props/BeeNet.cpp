#include "scenes/props/BeeNet.h"

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void BeeNet::onTriggerEnter2D(BoxCollider2D& other) {
  Rigidbody2D* body = other.attachedRigidbody();
  SceneObject& bee = body ? body->object() : other.object();
  if (bee.tag() != "Bee") return;
  SceneObject* inNet = netBee.get();
  if (!inNet || inNet->activeSelf() || caughtBee) return;
  log::info("Bee Catch");
  bee.setActive(false);
  inNet->setActive(true);
  caughtBee = ObjectRef(&bee);
  // A delayed call, not a routine: the bee must fly again even if the net is put away meanwhile.
  invoke(&BeeNet::ReleaseBee, kHold);
}

void BeeNet::ReleaseBee() {
  if (SceneObject* bee = caughtBee.get()) bee->setActive(true);
  caughtBee.reset();
  if (SceneObject* inNet = netBee.get()) inNet->setActive(false);
}

void BeeNet::describe(TypeBuilder<BeeNet>& t) {
  t.field("netBee", &BeeNet::netBee).field("caughtBee", &BeeNet::caughtBee).op("ReleaseBee", &BeeNet::ReleaseBee);
}

}  // namespace nook
