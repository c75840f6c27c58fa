/*
 * Raises the image's alpha while an object named "HammerTip" touches it: one step on contact, then
 * smaller ones for as long as the contact lasts. Once the alpha is full, the next stay call sets
 * the tag to "Untagged".
 */
#include "scenes/props/DiammondCollider.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

void DiammondCollider::raiseAlpha(float by) {
  Image* image = object().getComponent<Image>();
  if (!image || image->color.a >= 1.0f) return;
  // Clamped at 1: an alpha of 0.998 plus 0.005 gives 1, which ends the raising.
  image->color = Color{1.0f, 1.0f, 1.0f, std::min(1.0f, image->color.a + by)};
}

void DiammondCollider::onTriggerEnter2D(BoxCollider2D& other) {
  const std::string& name = other.object().name();
  log::info("Collide with : " + name);
  if (name != "HammerTip") return;
  log::info("Hammer Tip");
  raiseAlpha(kPerKnock);
}

void DiammondCollider::onTriggerStay2D(BoxCollider2D& other) {
  if (other.object().name() != "HammerTip") return;
  Image* image = object().getComponent<Image>();
  if (image && image->color.a < 1.0f) raiseAlpha(kPerStep);
  else object().setTag("Untagged");
}

void DiammondCollider::describe(TypeBuilder<DiammondCollider>&) {}

}  // namespace nook
