/*
 * Moves an object between Left_X_Pos and Right_X_Pos, one step per frame while isStart is set.
 * left and right say which leg is under way, and the sign of the x scale has to agree with them,
 * so turn() goes with each change of direction. The horn and crab sounds share the playhorn flag,
 * and AquraimClicked() lends a temporary speed that SetDefaultValue() takes back.
 */
#include "scenes/props/MoveLeftRight.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
// z stays 1: a flat z axis would make the object unhittable.
glm::vec3 withX(const glm::vec3& s, float x) { return glm::vec3(x, s.y, s.z == 0.0f ? 1.0f : s.z); }
}  // namespace

void MoveLeftRight::start() {
  if (Engine::current().activeSceneName() == "2.Selection") StartCar();
  // The base speed that a boost is added to and later falls back to.
  _clickedSpeed = MovingSpeed;
}

void MoveLeftRight::StartCar() {
  isStart = !isStart;
  if (ParticleSystem* smoke = Smoke.get()) {
    if (isStart)
      smoke->play();
    else
      smoke->stop();
  }
}

void MoveLeftRight::turn() {
  // Negated before it is written, so a tempScale of 1 gives an x scale of -1. The width comes from
  // tempScale, not from the current scale.
  tempScale = -tempScale;
  SceneObject& o = object();
  o.setLocalScale(withX(o.localScale(), tempScale));
}

void MoveLeftRight::update() {
  SceneObject& o = object();
  if (printPosition) {
    const glm::vec3 p = o.localPosition();
    log::info("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
  }
  if (!isStart) return;
  for (ObjectRef* tyre : {&tyre1, &tyre2}) {
    if (SceneObject* t = tyre->get()) {
      glm::vec3 e = t->localEulerAngles();
      e.z += kTyreStep;
      t->setLocalEulerAngles(e);
    }
  }
  const float step = MovingSpeed * Time::deltaTime();
  if (left) {
    glm::vec3 p = o.localPosition();
    // The limit is tested before the step, so the object can pass it by less than one step: 300
    // units per second over 0.02 s is 6, and from 2 short of the limit it ends 4 beyond.
    if (o.localScale().x > 0.0f && p.x > Left_X_Pos) {
      p.x -= step;
      o.setLocalPosition(p);
    } else {
      left = false;
      right = true;
      turn();
    }
  }
  // Reads right afresh, so a turn made just above can already take its first step to the right in
  // this frame.
  if (right) {
    glm::vec3 p = o.localPosition();
    if (o.localScale().x < 0.0f && p.x < Right_X_Pos) {
      p.x += step;
      o.setLocalPosition(p);
    } else {
      left = true;
      right = false;
      turn();
    }
  }
}

void MoveLeftRight::PlayCarHorn() {
  const bool wasSounding = playhorn;
  playhorn = !playhorn;
  AudioSource* horn = carHorn.get();
  if (wasSounding) {
    // Without this the pending call would flip the flag once more and start the horn again.
    cancelInvoke(&MoveLeftRight::PlayCarHorn);
    if (horn) horn->stop();
  } else {
    if (horn) horn->play();
    // The timer calls this same method, which then finds playhorn set and stops the sound.
    invoke(&MoveLeftRight::PlayCarHorn, kHornTime);
  }
}

void MoveLeftRight::PlayCrabSound() {
  const bool wasSounding = playhorn;
  playhorn = !playhorn;
  if (AudioSource* horn = carHorn.get()) {
    if (wasSounding)
      horn->stop();
    else
      horn->play();
  }
}

void MoveLeftRight::AquraimClicked() {
  // Added to the base speed, so repeated taps don't pile up: 300 gives 400 each time, and only the
  // timer starts over.
  MovingSpeed = _clickedSpeed + kAquariumBoost;
  cancelInvoke(&MoveLeftRight::SetDefaultValue);
  invoke(&MoveLeftRight::SetDefaultValue, kBoostTime);
}

void MoveLeftRight::SetDefaultValue() { MovingSpeed = _clickedSpeed; }

void MoveLeftRight::ChangeDirection() {
  const bool wasLeft = left;
  left = !left;
  right = wasLeft;
  turn();
}

void MoveLeftRight::describe(TypeBuilder<MoveLeftRight>& t) {
  using M = MoveLeftRight;
  t.field("Left_X_Pos", &M::Left_X_Pos)
      .field("Right_X_Pos", &M::Right_X_Pos)
      .field("tempScale", &M::tempScale)
      .field("MovingSpeed", &M::MovingSpeed)
      .field("tyre1", &M::tyre1)
      .field("tyre2", &M::tyre2)
      .field("Smoke", &M::Smoke)
      .field("left", &M::left)
      .field("right", &M::right)
      .field("isStart", &M::isStart)
      .field("printPosition", &M::printPosition)
      .field("_clickedSpeed", &M::_clickedSpeed)
      .field("carHorn", &M::carHorn)
      .field("playhorn", &M::playhorn)
      .op("StartCar", &M::StartCar)
      .op("PlayCarHorn", &M::PlayCarHorn)
      .op("PlayCrabSound", &M::PlayCrabSound)
      .op("AquraimClicked", &M::AquraimClicked)
      .op("SetDefaultValue", &M::SetDefaultValue)
      .op("ChangeDirection", &M::ChangeDirection);
}

}  // namespace nook
