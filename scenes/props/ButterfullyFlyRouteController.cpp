/*
 * Switches between two states, flying and resting: in flight the animator is on, the sound plays
 * and both buttons are off; at rest it is the reverse. ButterFlyClicked() enters the flight and
 * DisableAnimator() leaves it, each skipping a part whose handle is empty.
 */
#include "scenes/props/ButterfullyFlyRouteController.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"

namespace nook {

void ButterfullyFlyRouteController::start() {
  // Replaces whatever the registered field _myaudio held, so the sound has to sit on this same
  // object.
  _myaudio = Handle<AudioSource>(object().getComponent<AudioSource>());
}

void ButterfullyFlyRouteController::ButterFlyClicked() {
  if (Animator* a = myAnim.get()) a->setEnabled(true);
  // Both buttons go off so that a second tap can't start the sound again in mid-flight.
  if (Button* b = myBtn.get()) b->setEnabled(false);
  if (Button* b = myBtn2.get()) b->setEnabled(false);
  if (AudioSource* s = _myaudio.get()) s->play();
}

void ButterfullyFlyRouteController::DisableAnimator() {
  if (Animator* a = myAnim.get()) a->setEnabled(false);
  if (Button* b = myBtn.get()) b->setEnabled(true);
  if (Button* b = myBtn2.get()) b->setEnabled(true);
  if (AudioSource* s = _myaudio.get()) s->stop();
}

void ButterfullyFlyRouteController::describe(TypeBuilder<ButterfullyFlyRouteController>& t) {
  using B = ButterfullyFlyRouteController;
  t.field("myAnim", &B::myAnim)
      .field("myBtn", &B::myBtn)
      .field("myBtn2", &B::myBtn2)
      .field("_myaudio", &B::_myaudio)
      .op("ButterFlyClicked", &B::ButterFlyClicked)
      .op("DisableAnimator", &B::DisableAnimator);
}

}  // namespace nook
