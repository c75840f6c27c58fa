#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nook {

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kBack = 1.70158f;
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InOutSine:
      return -(std::cos(3.14159265f * t) - 1.0f) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
  }
  return t;
}

TweenSystem& TweenSystem::current() {
  auto* s = Engine::current().system<TweenSystem>();
  if (!s) throw std::logic_error("no tween system in this engine");
  return *s;
}

uint64_t TweenSystem::scale(SceneObject& o, glm::vec3 to, float duration, float delay, Ease curve) {
  cancelAll(o);
  Tween t;
  t.id = nextId_++;
  t.target = ObjectRef(&o);
  t.to = to;
  t.duration = std::max(duration, 0.0f);
  t.delay = std::max(delay, 0.0f);
  t.curve = curve;
  tweens_.push_back(t);
  return t.id;
}

bool TweenSystem::cancel(uint64_t id) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return false;
  tweens_.erase(it);
  return true;
}

void TweenSystem::cancelAll(SceneObject& o) {
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.target.get() == &o; }),
      tweens_.end());
}

bool TweenSystem::isTweening(const SceneObject& o) const {
  for (auto& t : tweens_)
    if (t.target.get() == &o) return true;
  return false;
}

void TweenSystem::animate(float dt) {
  for (auto& t : tweens_) {
    SceneObject* o = t.target.get();
    if (!o) continue;
    float left = dt;
    if (!t.begun) {
      if (t.delay > left) {
        t.delay -= left;
        continue;
      }
      left -= t.delay;
      t.delay = 0.0f;
      t.begun = true;
      t.from = o->localScale();
    }
    t.elapsed += left;
    float u = t.duration > 0.0f ? t.elapsed / t.duration : 1.0f;
    o->setLocalScale(u >= 1.0f ? t.to : glm::mix(t.from, t.to, ease(t.curve, u)));
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(),
                     [](const Tween& t) { return t.target.none() || (t.begun && t.elapsed >= t.duration); }),
      tweens_.end());
}

}  // namespace nook
