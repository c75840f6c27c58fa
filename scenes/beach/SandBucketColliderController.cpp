/*
 * Reacts to a spoon entering the bucket: a carried load raises the sand by one step, and the spoon
 * ends up empty either way. Whether the spoon's sand image is enabled is what tells if it carries
 * a load.
 */
#include "scenes/beach/SandBucketColliderController.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/beach/SandSpoonColliderController.h"

namespace nook {

void SandBucketColliderController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& o = other.object();
  if (!o.compareTag("SandSpoon")) return;
  auto* spoon = o.getComponent<SandSpoonColliderController>();
  if (!spoon) return;
  Image* spoonSand = spoon->spoonSand.get();
  const bool carries = spoonSand && spoonSand->enabled();
  SceneObject* s = sand.get();
  // Sand at -45 is still below -40.5 and rises to -40; the next load then finds the bucket full.
  if (s && carries && s->localPosition().y < kFull) {
    const glm::vec3 p = s->localPosition();
    s->setLocalPosition(glm::vec3(p.x, p.y + kStep, 0.0f));
    spoonSand->setEnabled(false);
    spoon->SandOut();
  } else if (spoonSand) {
    // A full bucket still empties the spoon, but without SandOut and so without its sound.
    spoonSand->setEnabled(false);
  }
}

void SandBucketColliderController::describe(TypeBuilder<SandBucketColliderController>& t) {
  t.field("sand", &SandBucketColliderController::sand);
}

}  // namespace nook
