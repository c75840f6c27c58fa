/*
 * Keeps a list of property animations and moves them on by one step per animate call. The
 * position, rotation, scale, color and alpha calls pack their target into a vec4 and go through
 * start, which evicts a conflicting tween and appends the new one. animate drops tweens whose
 * object is gone, uses up delays, writes eased values and, once the list is settled, hands the
 * finished ones to complete. read and write must agree on how a property is laid out in the vec4.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nook {

namespace {
// Indexed by the numeric value of Ease, so the order must match the enum: "OutBack" sits at 9 and
// casts to Ease::OutBack.
constexpr const char* kEaseNames[] = {"Linear",  "InQuad",     "OutQuad",   "InOutQuad", "InCubic",
                                      "OutCubic", "InOutCubic", "InOutSine", "InBack",    "OutBack"};

// A Color write sets the alpha too, so a Color and an Alpha tween kept on one object would
// overwrite each other's result.
bool sameChannel(TweenProperty a, TweenProperty b) {
  auto colour = [](TweenProperty p) { return p == TweenProperty::Color || p == TweenProperty::Alpha; };
  return a == b || (colour(a) && colour(b));
}
}  // namespace

// Matches exactly, case included, and leaves out untouched when it returns false.
bool easeByName(std::string_view name, Ease& out) {
  for (size_t i = 0; i < std::size(kEaseNames); ++i)
    if (name == kEaseNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

const char* easeName(Ease curve) {
  auto i = static_cast<size_t>(curve);
  return i < std::size(kEaseNames) ? kEaseNames[i] : "?";
}

// The input is clamped to 0..1, but the Back curves leave that range on output: at t = 0.5 InBack
// gives about -0.088 and OutBack about 1.088. The InOut curves join two halves at 0.5: InOutQuad
// gives 0.125 at 0.25 and 0.875 at 0.75.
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

// Removes the object's tween on the same channel first, without running its completion. The
// starting value is not read here but in animate, when the delay is over. Negative durations and
// delays become 0.
uint64_t TweenSystem::start(SceneObject& o, TweenProperty p, glm::vec4 to, float duration, TweenOptions options) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Tween& t) { return t.target.get() == &o && sameChannel(t.property, p); }),
                tweens_.end());
  Tween t;
  t.id = nextId_++;
  t.target = ObjectRef(&o);
  t.property = p;
  t.to = to;
  t.duration = std::max(duration, 0.0f);
  t.delay = std::max(options.delay, 0.0f);
  t.options = std::move(options);
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

uint64_t TweenSystem::position(SceneObject& o, glm::vec3 to, float duration, TweenOptions options) {
  return start(o, TweenProperty::Position, glm::vec4(to, 0.0f), duration, std::move(options));
}
uint64_t TweenSystem::rotation(SceneObject& o, glm::vec3 eulerTo, float duration, TweenOptions options) {
  return start(o, TweenProperty::Rotation, glm::vec4(eulerTo, 0.0f), duration, std::move(options));
}
uint64_t TweenSystem::scale(SceneObject& o, glm::vec3 to, float duration, TweenOptions options) {
  return start(o, TweenProperty::Scale, glm::vec4(to, 0.0f), duration, std::move(options));
}
// The TweenOptions overload has no default argument, so a call with just object, target and
// duration lands here without ambiguity.
uint64_t TweenSystem::scale(SceneObject& o, glm::vec3 to, float duration, float delay, Ease curve) {
  TweenOptions options;
  options.delay = delay;
  options.ease = curve;
  return scale(o, to, duration, std::move(options));
}
uint64_t TweenSystem::color(SceneObject& o, Color to, float duration, TweenOptions options) {
  return start(o, TweenProperty::Color, {to.r, to.g, to.b, to.a}, duration, std::move(options));
}
uint64_t TweenSystem::alpha(SceneObject& o, float to, float duration, TweenOptions options) {
  return start(o, TweenProperty::Alpha, glm::vec4(to), duration, std::move(options));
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

bool TweenSystem::isTweening(const SceneObject& o, TweenProperty p) const {
  for (auto& t : tweens_)
    if (t.target.get() == &o && t.property == p) return true;
  return false;
}

bool TweenSystem::isRunning(uint64_t id) const {
  for (auto& t : tweens_)
    if (t.id == id) return true;
  return false;
}

glm::vec4 TweenSystem::read(SceneObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::Position:
      return glm::vec4(o.localPosition(), 0.0f);
    case TweenProperty::Rotation:
      return glm::vec4(o.localEulerAngles(), 0.0f);
    case TweenProperty::Scale:
      return glm::vec4(o.localScale(), 0.0f);
    case TweenProperty::Color:
    // Alpha is copied into all four components, and write takes x back. An object with neither
    // Image nor Text yields a default Color here and is ignored by write, yet its tween still runs
    // to its completion.
    case TweenProperty::Alpha: {
      Color c;
      if (auto* img = o.getComponent<Image>())
        c = img->color;
      else if (auto* txt = o.getComponent<Text>())
        c = txt->color;
      return p == TweenProperty::Alpha ? glm::vec4(c.a) : glm::vec4(c.r, c.g, c.b, c.a);
    }
  }
  return glm::vec4(0.0f);
}

void TweenSystem::write(SceneObject& o, TweenProperty p, glm::vec4 v) {
  switch (p) {
    case TweenProperty::Position:
      return o.setLocalPosition(glm::vec3(v));
    case TweenProperty::Rotation:
      return o.setLocalEulerAngles(glm::vec3(v));
    case TweenProperty::Scale:
      return o.setLocalScale(glm::vec3(v));
    case TweenProperty::Color:
    case TweenProperty::Alpha: {
      Color* c = nullptr;
      if (auto* img = o.getComponent<Image>())
        c = &img->color;
      else if (auto* txt = o.getComponent<Text>())
        c = &txt->color;
      if (!c) return;
      if (p == TweenProperty::Alpha)
        c->a = v.x;
      else
        *c = {v.r, v.g, v.b, v.a};
      return;
    }
  }
}

// Sends the named operation first, then calls the callback, which still runs when the send found
// no receiver. An exception from the callback is logged here, so it does not keep the other
// finished tweens from completing.
void TweenSystem::complete(const Tween& t) {
  const TweenOptions& o = t.options;
  if (!o.onComplete.empty()) {
    SceneObject* to = o.completeTarget.get() ? o.completeTarget.get() : t.target.get();
    if (!to || to->isDestroyed() || to->sendMessage(o.onComplete) == 0)
      log::error("tween completion \"" + o.onComplete + "\": " +
                 (to ? "no component of \"" + to->name() + "\" has it" : std::string("its object is gone")));
  }
  if (!o.then) return;
  try {
    o.then();
  } catch (const std::exception& e) {
    log::error(std::string("tween completion: ") + e.what());
  }
}

// Converts a delay in scaled time to unscaled seconds: 2 at a timeScale of 0.5 gives 4. Infinity
// means that nothing is due, because the list is empty or scaled time stands still.
double TweenSystem::secondsToNextTimer(const TimeState& now) const {
  double next = std::numeric_limits<double>::infinity();
  if (now.timeScale <= 0.0) return next;  // tweens run on scaled time
  for (auto& t : tweens_) {
    if (t.begun) return 0.0;  // a running tween moves every frame, even one that drew nothing new yet
    next = std::min(next, static_cast<double>(t.delay) / now.timeScale);
  }
  return next;
}

void TweenSystem::animate(float dt) {
  // Inactive or destroyed objects end their tweens without completing.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const Tween& t) {
                                 SceneObject* o = t.target.get();
                                 return !o || o->isDestroyed() || !o->activeInHierarchy();
                               }),
                tweens_.end());
  std::vector<Tween> finished;
  for (auto& t : tweens_) {
    SceneObject* o = t.target.get();
    float left = dt;
    if (!t.begun) {
      // The part of the step beyond the delay counts as play time: with 0.05 left and dt = 0.08,
      // the tween begins with 0.03 elapsed.
      if (t.delay > left) {
        t.delay -= left;
        continue;
      }
      left -= t.delay;
      t.delay = 0.0f;
      t.begun = true;
      t.from = read(*o, t.property);
    }
    t.elapsed += left;
    // A zero duration goes straight to 1, which avoids the division. At the end the target itself
    // is written, so no rounding from the curve or the mix remains.
    float u = t.duration > 0.0f ? t.elapsed / t.duration : 1.0f;
    write(*o, t.property, u >= 1.0f ? t.to : glm::mix(t.from, t.to, ease(t.options.ease, u)));
    t.done = u >= 1.0f;
  }
  // Finished tweens leave tweens_ before their completions run, so isRunning is already false for
  // them, and a completion can change tweens_ while finished is being walked.
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->done) {
      finished.push_back(std::move(*it));
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
  // Completions last: they may start, replace or cancel tweens.
  for (auto& t : finished) complete(t);
}

}  // namespace nook
