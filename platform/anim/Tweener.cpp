/*
 * Starts a group of tweens from values set in content. Play turns the set properties into tweens
 * in TweenSystem and keeps their ids in running_, which Stop uses to cancel them and isPlaying to
 * ask after them. The two codecs load the easing curve by name and the values that may be left
 * out.
 */
#include "platform/anim/Tweener.h"

#include <cmath>
#include <functional>

#include "platform/scene/BindingCodec.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

template <>
struct FieldCodec<Ease> {
  static constexpr const char* kind = "ease";
  static void load(Ease& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (j.is_string() && easeByName(j.get<std::string>(), v)) return;
    // v keeps its old value on this path. The listing ends at OutBack, so that must stay the last
    // enumerator for the message to be complete.
    std::string all;
    for (int i = 0; i <= static_cast<int>(Ease::OutBack); ++i)
      all += std::string(i ? ", " : "") + easeName(static_cast<Ease>(i));
    c.error(p, "expected an easing curve (" + all + "), got " +
                   (j.is_string() ? "\"" + j.get<std::string>() + "\"" : detail::jsonTypeName(j)));
  }
  static void copy(Ease& d, const Ease& s, const CloneMap&) { d = s; }
};

template <class V>
struct FieldCodec<Optional<V>> {
  static constexpr const char* kind = FieldCodec<V>::kind;
  static void load(Optional<V>& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    // A single number fills both components: 1.5 loads as (1.5, 1.5).
    if constexpr (std::is_same_v<V, glm::vec2>) {
      if (j.is_number()) {
        v.value = glm::vec2(j.get<float>());
        v.set = true;
        return;
      }
    }
    FieldCodec<V>::load(v.value, j, c, p);
    v.set = true;
  }
  static void copy(Optional<V>& d, const Optional<V>& s, const CloneMap& m) {
    d.set = s.set;
    FieldCodec<V>::copy(d.value, s.value, m);
  }
};

// Stops the earlier run first, so a restart does not leave its tweens going. With no property set,
// nothing starts and onComplete is not called.
void Tweener::Play() {
  Stop();
  SceneObject& o = object();
  auto& tweens = TweenSystem::current();
  // Collected first and run below, because only then is it known which one is last. The lambdas
  // refer to locals, so they must not outlive this call.
  std::vector<std::function<uint64_t(TweenOptions)>> starts;
  if (position.set)
    starts.push_back([&](TweenOptions t) {
      // The z target is read now, at Play, and not when the delay ends.
      return tweens.position(o, {position.value.x, position.value.y, o.localPosition().z}, duration, std::move(t));
    });
  if (rotation.set)
    starts.push_back([&](TweenOptions t) {
      glm::vec3 e = o.localEulerAngles();
      return tweens.rotation(o, {e.x, e.y, rotation.value}, duration, std::move(t));
    });
  if (scale.set)
    starts.push_back([&](TweenOptions t) {
      return tweens.scale(o, {scale.value.x, scale.value.y, o.localScale().z}, duration, std::move(t));
    });
  // At most one of the two is started: they share a channel in TweenSystem, so the second would
  // replace the first.
  if (color.set)
    starts.push_back([&](TweenOptions t) { return tweens.color(o, color.value, duration, std::move(t)); });
  else if (alpha.set)
    starts.push_back([&](TweenOptions t) { return tweens.alpha(o, alpha.value, duration, std::move(t)); });
  for (size_t i = 0; i < starts.size(); ++i) {
    TweenOptions t;
    t.delay = delay;
    t.ease = ease;
    // They share the timing, so the last one ends last: it carries the completion.
    if (i + 1 == starts.size() && !onComplete.op.empty()) t.then = [call = onComplete] { call.invoke(); };
    running_.push_back(starts[i](std::move(t)));
  }
}

// Without an engine or tween system this only clears the ids, while Play throws if the system is
// missing. Ids of finished tweens may still be listed; cancel just returns false for them.
void Tweener::Stop() {
  if (Engine* e = Engine::currentOrNull())
    if (auto* tweens = e->system<TweenSystem>())
      for (uint64_t id : running_) tweens->cancel(id);
  running_.clear();
}

bool Tweener::isPlaying() const {
  if (Engine* e = Engine::currentOrNull())
    if (auto* tweens = e->system<TweenSystem>())
      for (uint64_t id : running_)
        if (tweens->isRunning(id)) return true;
  return false;
}

void Tweener::onEnable() {
  if (playOnEnable) Play();
}

void Tweener::describe(TypeBuilder<Tweener>& t) {
  t.field("position", &Tweener::position)
      .field("rotation", &Tweener::rotation)
      .field("scale", &Tweener::scale)
      .field("color", &Tweener::color)
      .field("alpha", &Tweener::alpha)
      .field("duration", &Tweener::duration, FieldRange{0.0, INFINITY})
      .field("delay", &Tweener::delay, FieldRange{0.0, INFINITY})
      .field("ease", &Tweener::ease)
      .field("playOnEnable", &Tweener::playOnEnable)
      .field("onComplete", &Tweener::onComplete)
      .op("Play", &Tweener::Play)
      .op("Stop", &Tweener::Stop);
}

}  // namespace nook
