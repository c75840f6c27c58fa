/*
 * Takes a caught fish from the hook to the bucket. Pressing the fish that the rod holds empties
 * the rod's handle and leaves a hidden copy under the same parent. Touching a collider tagged
 * "Bucket" later ends the drag and lays the fish inside. The rod is looked up once at start;
 * without it a press does nothing.
 */
#include "scenes/beach/Fish.h"

#include <string>

#include "core/DragAndDropVantor.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/Image.h"
#include "scenes/beach/FishingRodController.h"

namespace nook {

void Fish::start() {
  tempScript = Handle<FishingRodController>(Engine::current().findObjectOfType<FishingRodController>(true));
}

void Fish::update() {
  if (!_print) return;
  const glm::vec3 p = object().localPosition();
  log::info("Pos : (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
}

void Fish::onPointerDown() {
  FishingRodController* rod = tempScript.get();
  Image* mine = object().getComponent<Image>();
  // Clearing the rod's handle below makes further presses on this fish stop here, so they leave no
  // more copies unless the rod holds it again.
  if (!rod || !mine || rod->fish.get() != mine) return;
  rod->fish = Handle<Image>();
  SceneObject& me = object();
  SceneObject* copy = Engine::current().instantiate(me, me.parent(), false);
  copy->setName(me.name());
  if (auto* box = copy->getComponent<BoxCollider2D>()) box->setEnabled(false);
  if (auto* img = copy->getComponent<Image>()) img->setEnabled(false);
  tempFish = ObjectRef(copy);
}

void Fish::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& bucket = other.object();
  if (!bucket.compareTag("Bucket")) return;
  SceneObject& me = object();
  // Out of the finger; the release that follows still ends the press.
  if (DragAndDropVantor* drag = DragAndDropVantor::Instance()) drag->draggedObject = ObjectRef();
  if (auto* box = me.getComponent<BoxCollider2D>()) box->setEnabled(false);
  // Gravity or leftover speed would carry the fish away from the place set below.
  if (auto* body = me.getComponent<Rigidbody2D>()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  // The parent comes first because the position, angles and scale that follow are local to the
  // bucket.
  me.setParent(&bucket, true);
  me.setAsFirstSibling();
  // Range leaves out its upper end, hence the + 1: Range(-31, 15) gives whole numbers from -31 to
  // 14.
  const int x = Device::current().random().Range(kBucketMinX, kBucketMaxX + 1);
  me.setLocalPosition(glm::vec3(static_cast<float>(x), kBucketY, 0.0f));
  me.setLocalEulerAngles(glm::vec3(0.0f, 0.0f, -90.0f));
  me.setLocalScale(glm::vec3(1.0f));  // z stays 1 so it stays hittable
}

void Fish::describe(TypeBuilder<Fish>& t) {
  t.field("tempScript", &Fish::tempScript).field("_print", &Fish::_print).field("tempFish", &Fish::tempFish);
}

}  // namespace nook
