/*
 * Runs the train on a single flag. StartTrain flips it, sounds the horn and starts or stops the
 * object's own running sound, while update moves the train and turns its wheels only when the flag
 * is set. The scene start goes through the same toggle, so a train whose flag begins false sets
 * off at once.
 */
#include "scenes/props/Train.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

void Train::start() { StartTrain(); }

void Train::StartTrain() {
  if (SoundManager* s = SoundManager::Instance().get()) s->PlayObjectsSounds(kHorn);
  const bool wasRunning = IsStart;
  IsStart = !IsStart;
  if (auto* running = object().getComponent<AudioSource>()) {
    if (wasRunning) running->stop();
    else running->play();
  }
}

void Train::update() {
  if (!IsStart) return;
  for (auto& tyre : Tyres)
    if (SceneObject* t = tyre.get()) {
      glm::vec3 e = t->localEulerAngles();
      t->setLocalEulerAngles({e.x, e.y, e.z + kTyreStep});
    }
  // Travel is toward smaller x, so EndingPosition must lie below StartPosition. The frame that
  // finds x at or below it jumps back to StartPosition instead of moving.
  glm::vec3 p = object().localPosition();
  if (p.x > EndingPosition) p.x -= Speed * Time::deltaTime();
  else p.x = StartPosition;
  object().setLocalPosition({p.x, p.y, 0.0f});
}

void Train::describe(TypeBuilder<Train>& t) {
  t.field("StartPosition", &Train::StartPosition)
      .field("EndingPosition", &Train::EndingPosition)
      .field("Speed", &Train::Speed)
      .field("Tyres", &Train::Tyres)
      .field("IsStart", &Train::IsStart)
      .op("StartTrain", &Train::StartTrain);
}

}  // namespace nook
