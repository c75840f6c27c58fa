/*
 * Swaps the trampoline's sprite on contact and rests its collider after each bounce. Landing shows
 * the jumping sprite and plays the sound; leaving restores the normal sprite, disables the
 * collider and schedules EnableCollider. The image and collider are looked up once in start, and a
 * missing component just skips its part.
 */
#include "scenes/props/TrampolineCollider.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/assets/Assets.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void TrampolineCollider::start() {
  myImage = Handle<Image>(object().getComponent<Image>());
  myCollider = Handle<BoxCollider2D>(object().getComponent<BoxCollider2D>());
}

void TrampolineCollider::onCollisionEnter2D(BoxCollider2D&) {
  if (Image* image = myImage.get()) image->sprite = jumping;
  if (auto* sound = object().getComponent<AudioSource>()) sound->play();
}

void TrampolineCollider::onCollisionExit2D(BoxCollider2D&) {
  if (Image* image = myImage.get()) image->sprite = normal;
  if (BoxCollider2D* collider = myCollider.get()) collider->setEnabled(false);
  // Dropping the pending call keeps one timer, counted from the latest exit: exits at 0 s and 0.2
  // s bring the collider back at 0.5 s, not 0.3 s.
  cancelInvoke(&TrampolineCollider::EnableCollider);
  invoke(&TrampolineCollider::EnableCollider, kRest);
}

void TrampolineCollider::EnableCollider() {
  cancelInvoke(&TrampolineCollider::EnableCollider);
  if (BoxCollider2D* collider = myCollider.get()) collider->setEnabled(true);
}

void TrampolineCollider::describe(TypeBuilder<TrampolineCollider>& t) {
  t.field("normal", &TrampolineCollider::normal)
      .field("jumping", &TrampolineCollider::jumping)
      .field("myImage", &TrampolineCollider::myImage)
      .field("myCollider", &TrampolineCollider::myCollider)
      .op("EnableCollider", &TrampolineCollider::EnableCollider);
}

}  // namespace nook
