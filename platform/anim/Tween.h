#pragma once
// Scale tweens: an object's local scale moves from its value when the tween begins (after the delay)
// to a target over a duration, along an easing curve. A new scale tween on an object replaces the one
// it had. Tweens run on inactive objects too and end with the object.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Engine.h"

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

class TweenSystem : public EngineSystem {
 public:
  static TweenSystem& current();  // of the running engine

  uint64_t scale(SceneObject& o, glm::vec3 to, float duration, float delay = 0.0f, Ease curve = Ease::Linear);
  bool cancel(uint64_t id);
  void cancelAll(SceneObject& o);
  bool isTweening(const SceneObject& o) const;
  size_t count() const { return tweens_.size(); }

  void animate(float dt) override;

 private:
  struct Tween {
    uint64_t id;
    ObjectRef target;
    glm::vec3 from{1.0f}, to{1.0f};
    float delay = 0.0f, duration = 0.0f, elapsed = 0.0f;
    bool begun = false;
    Ease curve = Ease::Linear;
  };
  std::vector<Tween> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace nook
