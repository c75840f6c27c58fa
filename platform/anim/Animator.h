#pragma once
// A state machine over animation clips: named states (a clip each, looping or not), integer
// parameters, and transitions taken when their conditions on the parameters hold (and, if asked,
// when the state's clip has ended). Disabling the component pauses it where it is; rebind puts every
// animated property back to the value it had when the animator bound, the parameters to their
// defaults and the machine into its first state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Animator : public Component {
 public:
  AnimatorControllerRef controller;

  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;  // 0 (and a warning) for an unknown parameter
  // Jumps to the state's start. False (and an error line) when there is no such state.
  bool play(const std::string& state);
  void rebind();

  const std::string& currentState() const;  // "" before binding or without a controller
  float stateTime() const { return time_; }

  void awake() override;
  void onEnable() override { ensureBound(); }
  void evaluate(float dt);  // by the animation system, each frame while active and enabled

  static void describe(TypeBuilder<Animator>& t);

 private:
  void ensureBound();
  void enter(int state);
  bool conditionsHold(const AnimTransition& t) const;

  struct Default {
    AnimCurve target;  // path and property; mask covers every component
    AnimValue value;
  };
  const AnimatorController* boundTo_ = nullptr;
  std::vector<Default> defaults_;
  AnimBases bases_;
  std::map<std::string, int> params_;
  int state_ = -1;
  float time_ = 0.0f;
  bool ended_ = false;  // the clip has ended (once) or a loop of it ended in the last step
  uint64_t epoch_ = 0;
};

}  // namespace nook
