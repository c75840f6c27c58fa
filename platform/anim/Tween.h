#pragma once
// Tweens: an object's local position, rotation or scale, or its colour or alpha, moves from its value
// when the tween begins (after the delay) to a target over a duration, along an easing curve. A new
// tween of a property replaces the one the object had for it (colour and alpha count as one). A
// finished tween runs its completion: an operation by name sent to an object (the tweened one unless
// another is given) and/or a callback. A tween ends without completing when it is cancelled or
// replaced, or when its object is destroyed or inactive at the animation slot.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/MemberKey.h"
#include "platform/scene/Types.h"

namespace nook {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InOutSine,
  InBack,
  OutBack
};

float ease(Ease curve, float t);  // t in 0..1
// The curve's name as content spells it ("OutBack"); false for an unknown name.
bool easeByName(std::string_view name, Ease& out);
const char* easeName(Ease curve);

enum class TweenProperty { Position, Rotation, Scale, Color, Alpha };

struct TweenOptions {
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  std::string onComplete;      // operation sent by name when the tween ends at its value
  ObjectRef completeTarget;    // where it is sent; none: the tweened object
  std::function<void()> then;  // run after it

  // The completion by member pointer, so a misspelt name does not compile.
  template <OperationMember M>
  TweenOptions& completeWith(M op) {
    onComplete = operationName(op);
    return *this;
  }
};

class TweenSystem : public EngineSystem {
 public:
  static TweenSystem& current();  // of the running engine

  // Local position (z too), local Euler angles in degrees (interpolated as angles, so 360 turns once),
  // local scale, the Image colour (the Text colour on an object without an Image) and its alpha.
  uint64_t position(SceneObject& o, glm::vec3 to, float duration, TweenOptions options = {});
  uint64_t rotation(SceneObject& o, glm::vec3 eulerTo, float duration, TweenOptions options = {});
  uint64_t scale(SceneObject& o, glm::vec3 to, float duration, TweenOptions options);
  uint64_t scale(SceneObject& o, glm::vec3 to, float duration, float delay = 0.0f, Ease curve = Ease::Linear);
  uint64_t color(SceneObject& o, Color to, float duration, TweenOptions options = {});
  uint64_t alpha(SceneObject& o, float to, float duration, TweenOptions options = {});

  bool cancel(uint64_t id);
  void cancelAll(SceneObject& o);
  bool isTweening(const SceneObject& o) const;
  bool isTweening(const SceneObject& o, TweenProperty p) const;
  bool isRunning(uint64_t id) const;
  size_t count() const { return tweens_.size(); }

  void animate(float dt) override;
  // 0 while a tween runs; else the end of the nearest delay.
  double secondsToNextTimer(const TimeState& now) const override;

 private:
  struct Tween {
    uint64_t id;
    ObjectRef target;
    TweenProperty property;
    glm::vec4 from{0.0f}, to{0.0f};
    float delay = 0.0f, duration = 0.0f, elapsed = 0.0f;
    bool begun = false, done = false;
    TweenOptions options;
  };
  uint64_t start(SceneObject& o, TweenProperty p, glm::vec4 to, float duration, TweenOptions options);
  static glm::vec4 read(SceneObject& o, TweenProperty p);
  static void write(SceneObject& o, TweenProperty p, glm::vec4 v);
  static void complete(const Tween& t);

  std::vector<Tween> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace nook
