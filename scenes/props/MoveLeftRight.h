#pragma once
// A car, a crab or a fish that drives back and forth between two local x positions, turning at
// each end (facing left with a positive x scale, right with a negative one).
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class ParticleSystem;
class AudioSource;

class MoveLeftRight : public Component {
 public:
  float Left_X_Pos = 0.0f, Right_X_Pos = 0.0f;
  float tempScale = 1.0f;  // the x scale taken at the next turn
  float MovingSpeed = 300.0f;
  ObjectRef tyre1, tyre2;
  Handle<ParticleSystem> Smoke;
  bool left = true, right = false;
  bool isStart = false;
  bool printPosition = false;
  float _clickedSpeed = 0.0f;
  Handle<AudioSource> carHorn;
  bool playhorn = false;

  static constexpr float kTyreStep = 5.0f;        // degrees per frame
  static constexpr float kAquariumBoost = 100.0f;  // units per second
  static constexpr float kBoostTime = 5.0f;        // seconds after the last tap
  static constexpr float kHornTime = 5.0f;

  void start() override;
  void update() override;
  void StartCar();
  void PlayCarHorn();
  void PlayCrabSound();
  void AquraimClicked();
  void SetDefaultValue();
  void ChangeDirection();

  static void describe(TypeBuilder<MoveLeftRight>& t);

 private:
  void turn();
};

}  // namespace nook
