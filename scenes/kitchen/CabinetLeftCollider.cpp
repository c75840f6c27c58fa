/*
 * Moves what lands on the shelf under the shelf's own parent, as its sibling, and hands it to the
 * hold.
 */
#include "scenes/kitchen/CabinetLeftCollider.h"

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "scenes/kitchen/ShelfHold.h"

namespace nook {

void CabinetLeftCollider::onCollisionEnter2D(BoxCollider2D& other) {
  if (other.object().tag() == "Player") return;
  SceneObject* o = shelfCatchable(other);
  if (!o || o->tag() == "Player") return;
  o->setParent(object().parent(), true);
  // Must follow setParent, because the index counts among the new parent's children.
  o->setSiblingIndex(kSiblingIndex);
  hold_.hold(*o, *object().parent());
  log::info("Done");
}

void CabinetLeftCollider::describe(TypeBuilder<CabinetLeftCollider>&) {}

}  // namespace nook
