/*
 * Turns both clock hands by a fixed step per frame while the run flag is set. StartClock flips
 * that flag and starts or stops the bell animation and the object's sound along with it, skipping
 * whichever is absent.
 */
#include "scenes/props/WallClock.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
void turn(ObjectRef& hand, float degrees) {
  if (SceneObject* h = hand.get()) {
    glm::vec3 e = h->localEulerAngles();
    e.z += degrees;
    h->setLocalEulerAngles(e);
  }
}
}  // namespace

void WallClock::update() {
  if (!isStart) return;
  // The steps are not scaled by time: at 60 frames a second the minute hand turns 300 degrees a
  // second and the hour hand 120.
  turn(Mint, kMinuteStep);
  turn(Hour, kHourStep);
}

void WallClock::StartClock() {
  const bool wasRunning = isStart;
  isStart = !isStart;
  AudioSource* sound = object().getComponent<AudioSource>();
  if (wasRunning) {
    if (Animation* b = bell.get()) b->stop();
    if (sound) sound->stop();
  } else {
    if (Animation* b = bell.get()) b->play();
    if (sound) sound->play();
  }
}

void WallClock::describe(TypeBuilder<WallClock>& t) {
  t.field("Mint", &WallClock::Mint)
      .field("Hour", &WallClock::Hour)
      .field("isStart", &WallClock::isStart)
      .field("bell", &WallClock::bell)
      .op("StartClock", &WallClock::StartClock);
}

}  // namespace nook
