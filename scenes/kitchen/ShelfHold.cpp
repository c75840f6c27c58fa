#include "scenes/kitchen/ShelfHold.h"

#include <glm/glm.hpp>

#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerController.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

namespace nook {

SceneObject* shelfCatchable(BoxCollider2D& other) {
  Rigidbody2D* body = other.attachedRigidbody();
  if (!body) return nullptr;
  SceneObject& o = body->object();
  // A character (of the rooms, the seated rooms or a shop corner) parked on a shelf with no gravity
  // would hang there; it stands on it instead.
  if (o.getComponent<NookvilleCharacters>() || o.getComponent<PlayerSittingController>() ||
      o.getComponent<PlayerController>())
    return nullptr;
  return &o;
}

void holdStill(SceneObject& o) {
  if (auto* body = o.getComponent<Rigidbody2D>()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
}

}  // namespace nook
