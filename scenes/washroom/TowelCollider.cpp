#include "scenes/washroom/TowelCollider.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/washroom/WashRoom.h"

namespace nook {

void TowelCollider::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& towel = *other.gameObject();
  if (towel.name() != "Towel") return;
  // The rail's images belong to the washroom; a rail in a room without one is only a rail.
  WashRoom* room = WashRoom::Instance();
  if (!room) return;
  towel.setActive(false);
  room->TowelStand->setEnabled(true);
  room->TowelStandEmpty->setEnabled(false);
  if (auto* body = towel.getComponent<Rigidbody2D>()) {
    body->velocity = glm::vec2(0.0f);
    body->gravityScale = 0.0f;
  }
}

void TowelCollider::describe(TypeBuilder<TowelCollider>&) {}

}  // namespace nook
