#include "scenes/kitchen/ShelfHold.h"

#include <glm/glm.hpp>

#include "core/DragAndDropVantor.h"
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

namespace {
bool inTheFinger(const SceneObject& o) {
  DragAndDropVantor* drag = DragAndDropVantor::Instance();
  return drag && drag->draggedObject.get() == &o;
}
}  // namespace

void ShelfHold::hold(SceneObject& o, const SceneObject& place) {
  holdStill(o);
  auto* body = o.getComponent<Rigidbody2D>();
  if (!body || inTheFinger(o)) return;
  body->angularVelocity = 0.0f;
  body->isKinematic = true;
  for (auto& h : held_)
    if (h.body.get() == body) return;
  held_.push_back({Handle<Rigidbody2D>(body), &place});
}

void ShelfHold::holdChildrenOf(const SceneObject& place) {
  for (size_t i = 0; i < place.childCount(); ++i)
    if (place.child(i)->getComponent<Rigidbody2D>()) hold(*place.child(i), place);
}

void ShelfHold::fixedUpdate() {
  for (auto it = held_.begin(); it != held_.end();) {
    Rigidbody2D* body = it->body.get();
    if (body && body->gameObject() && body->object().parent() == it->place && !inTheFinger(body->object())) {
      body->velocity = glm::vec2(0.0f);  // a kinematic body would still glide on a speed it was given
      body->angularVelocity = 0.0f;
      ++it;
      continue;
    }
    if (body) body->isKinematic = false;
    it = held_.erase(it);
  }
}

}  // namespace nook
